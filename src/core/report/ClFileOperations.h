#pragma once
#include <cstddef>
#include <string>

// What a file that is replaced whole asks of the file system: one new file written at a time,
// then moved over its target or removed. Paths are code page 932 byte strings. The program
// uses the Win32 implementation; tests may answer the calls themselves.
class ClFileOperations {
public:
  enum class EnCreated { kCreated, kNameTaken, kFailed };

  virtual ~ClFileOperations() = default;

  // Creates a new file that no one else may open while it is open; an existing file of that
  // name is never touched (kNameTaken). The created file becomes the open one.
  virtual EnCreated CreateNew(const std::string& path) = 0;
  // One write request to the open file.
  virtual bool Write(const char* data, std::size_t size) = 0;
  // Puts what was written to the open file onto the disk.
  virtual bool Flush() = 0;
  // Closes the open file; false when the system reports that its data was not kept.
  virtual bool Close() = 0;
  // Moves a closed file over the target in one step, replacing the target when it exists.
  virtual bool MoveOver(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;
};
