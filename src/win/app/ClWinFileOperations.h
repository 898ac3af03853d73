#pragma once
#include <memory>

#include "framework/ClFileHandle.h"
#include "report/ClFileOperations.h"

// The file operations of a replaced report as Win32 performs them: the new file created with
// no sharing, every write one WriteFile request, FlushFileBuffers before the close, and the
// move with MoveFileExW, written through.
class ClWinFileOperations : public ClFileOperations {
public:
  ClWinFileOperations() = default;
  ClWinFileOperations(const ClWinFileOperations&) = delete;
  ClWinFileOperations& operator=(const ClWinFileOperations&) = delete;

  EnCreated CreateNew(const std::string& path) override;
  bool Write(const char* data, std::size_t size) override;
  bool Flush() override;
  bool Close() override;
  bool MoveOver(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;

private:
  std::unique_ptr<ClFileHandle> m_file;
};
