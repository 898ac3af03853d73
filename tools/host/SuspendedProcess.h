#pragma once
// Starting a child process with its main thread suspended, so that the host can put its probes
// in place before the program runs.
#include <windows.h>

#include <string>

// Starts `program` with `commandLine` in `workingDirectory` (empty: ours) with `environment` (a
// UTF-16 block; null: ours), its main thread suspended. False with `error` set when it could not start. A program path past MAX_PATH is
// started through the system's native process creation, as a long-path-aware Windows does: Wine's
// CreateProcessW looks such a program up in a MAX_PATH buffer and never finds it.
bool CreateSuspendedProcess(const std::wstring& program, const std::wstring& commandLine,
                            const std::wstring& workingDirectory, wchar_t* environment,
                            PROCESS_INFORMATION& started, DWORD& error);
