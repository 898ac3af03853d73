#pragma once
// The path guard's log: one file per process, one UTF-8 line per path a file function got,
//   ok <function> <full-length> <path>
//   breach <function> <full-length> <limit> <path>
//   moved <target>          (a move that the system carried out: a file the run wrote)
// after a first line "program <path of the program>". Each line leaves in one write of its
// own, so a process that is terminated keeps every line it wrote.
#include "PathLimit.h"

#include <windows.h>

#include <string>

class ClPathGuardLog {
public:
  // A new file in `folder` (made when missing), named after the program and the process.
  // Check IsOpen().
  explicit ClPathGuardLog(const std::wstring& folder);
  ~ClPathGuardLog();
  ClPathGuardLog(const ClPathGuardLog&) = delete;
  ClPathGuardLog& operator=(const ClPathGuardLog&) = delete;

  bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }
  // Safe from any thread: each line is one append.
  void Record(const char* function, const StPathVerdict& verdict, const std::wstring& path);
  // A move over `target` that succeeded: what the program has left at that path.
  void RecordMoved(const std::wstring& target);
  void WriteLine(std::string line);

private:
  HANDLE m_file = INVALID_HANDLE_VALUE;
};
