/*
 * Walks a loaded module's import directory in place and hands each import made by name to a
 * callback, together with the address of its slot. It also overwrites one such slot, lifting the
 * page protection just around the write. The walk returns quietly when the DOS or NT signature
 * does not match or the module has no import table. The callback gets pointers into the module's
 * image, which last only while the module stays loaded.
 */
#include "ImportSlots.h"

void ForEachImportSlot(HMODULE module,
                       const std::function<void(const char*, const char*, void**)>& visit)
{
  auto* const base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) {
    return;
  }
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) {
    return;
  }
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) {
    return;
  }
  for (auto* descriptor =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    const char* library = reinterpret_cast<const char*>(base + descriptor->Name);
    // The names come from the lookup table; the loader has overwritten the address table
    // with the targets. Without a lookup table (old linkers) the names are gone.
    if (descriptor->OriginalFirstThunk == 0) {
      continue;
    }
    auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
    // names and slots advance together, so entry i of the lookup table names the function whose
    // target sits in entry i of the address table. The lookup table ends at a zero entry.
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // Imports by ordinal carry no name to pass to the callback, so they are skipped.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
        continue;
      }
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      visit(library, reinterpret_cast<const char*>(byName->Name),
            reinterpret_cast<void**>(&slots->u1.Function));
    }
  }
}

void* ReplaceImportSlot(void** slot, void* target)
{
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection)) {
    return nullptr;
  }
  // The old value is read only after the page has been made writable, and it is what the caller
  // keeps as the real target.
  void* const previous = *slot;
  *slot = target;
  // The original protection is put back. Its result is not checked, because the slot already holds
  // target.
  VirtualProtect(slot, sizeof(*slot), protection, &protection);
  return previous;
}
