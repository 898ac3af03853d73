#pragma once
#include <memory>

#include "framework/ClFileHandle.h"
#include "report/ClFileOperations.h"

// The file operations of a file replaced whole, as Win32 performs them: the new file created
// with no sharing, every write one WriteFile request, FlushFileBuffers before the close, and the
// move with MoveFileExW, written through. Paths go to the system in their extended-length form.
// Every call that fails writes its line to the run's trace with the system's error code.
class ClWinFileOperations : public ClFileOperations {
public:
  ClWinFileOperations() = default;
  ClWinFileOperations(const ClWinFileOperations&) = delete;
  ClWinFileOperations& operator=(const ClWinFileOperations&) = delete;

  EnCreated CreateNew(const std::string& path) override;
  bool Write(const char* data, std::size_t size) override;
  bool Flush() override;
  bool Close() override;
  EnMoved MoveOver(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  std::vector<std::string> FindFiles(const std::string& folder, const std::string& prefix,
                                     const std::string& suffix) override;
  void WaitBeforeRetry() override;

private:
  std::unique_ptr<ClFileHandle> m_file;
  std::string m_strOpenPath;  // the open file's path, for the trace
};
