#pragma once
#include <windows.h>

#include "report/ClOutputFile.h"

// The report file on Windows: created (or emptied) for writing and shared with no other
// process while it is open; every write is one WriteFile request.
class ClWinOutputFile : public ClOutputFile {
public:
  ClWinOutputFile() = default;
  ~ClWinOutputFile() override;
  ClWinOutputFile(const ClWinOutputFile&) = delete;
  ClWinOutputFile& operator=(const ClWinOutputFile&) = delete;

  bool Open(const std::string& path) override;
  bool Write(const char* data, std::size_t size) override;
  void Close() override;
  bool IsOpen() const override { return m_hFile != INVALID_HANDLE_VALUE; }

private:
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
