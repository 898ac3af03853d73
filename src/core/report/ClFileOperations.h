#pragma once
#include <cstddef>
#include <string>
#include <vector>

// What a file that is replaced whole asks of the file system: one new file written at a time,
// then moved over its target or removed. Paths are code page 932 byte strings. The program
// uses the Win32 implementation; tests may answer the calls themselves.
class ClFileOperations {
public:
  enum class EnCreated { kCreated, kNameTaken, kFailed };
  // kBusy: another program holds the target for a moment (a virus scanner, an indexer, a
  // backup); the same move may succeed a little later.
  enum class EnMoved { kMoved, kBusy, kFailed };

  virtual ~ClFileOperations() = default;

  // Creates a new file that no one else may open while it is open; an existing file of that
  // name is never touched (kNameTaken). The created file becomes the open one.
  virtual EnCreated CreateNew(const std::string& path) = 0;
  // One write request to the open file.
  [[nodiscard]] virtual bool Write(const char* data, std::size_t size) = 0;
  // Puts what was written to the open file onto the disk.
  [[nodiscard]] virtual bool Flush() = 0;
  // Closes the open file; false when the system reports that its data was not kept.
  [[nodiscard]] virtual bool Close() = 0;
  // Moves a closed file over the target in one step, replacing the target when it exists. A
  // read-only target is refused (kFailed): it is the user's word that it must not be overwritten.
  virtual EnMoved MoveOver(const std::string& from, const std::string& to) = 0;
  // Removes a file; false when it cannot be, for instance while another process holds it open.
  [[nodiscard]] virtual bool Remove(const std::string& path) = 0;
  // The names of the files in a folder ("" is the current folder) that begin with prefix and
  // end with suffix.
  virtual std::vector<std::string> FindFiles(const std::string& folder, const std::string& prefix,
                                             const std::string& suffix) = 0;
  // Waits before a busy move is tried again.
  virtual void WaitBeforeRetry() = 0;
};
