#pragma once
// The import address table of a loaded module: where its calls to other modules' functions
// find their targets. Replacing a slot redirects every call the module makes through it.
#include <windows.h>

#include <functional>

// Calls `visit(library, function, slot)` for every function `module` imports by name.
void ForEachImportSlot(HMODULE module,
                       const std::function<void(const char* library, const char* function,
                                                void** slot)>& visit);

// Writes `target` into `slot` (read-only after loading) and returns what was there, or nullptr
// when the page could not be made writable.
void* ReplaceImportSlot(void** slot, void* target);
