#pragma once
#include <cstddef>
#include <string>

// The file the report is written to. The export job opens it once the aggregation has succeeded,
// hands it open to the XML writer and closes it; the caller owns the object. Implementations:
// ClReplacingOutputFile (written aside, then moved over the target by its owner's Finish), a C
// stdio file for the native tools, and test doubles.
class ClOutputFile {
public:
  virtual ~ClOutputFile() = default;
  // Creates the file (an existing one is emptied). False when it cannot be created.
  [[nodiscard]] virtual bool Open(const std::string& path) = 0;
  // One write request. False on a file error.
  [[nodiscard]] virtual bool Write(const char* data, std::size_t size) = 0;
  // False when the file could not be closed cleanly, so that what was written may be lost.
  // Closing a file that is not open answers true.
  [[nodiscard]] virtual bool Close() = 0;
  virtual bool IsOpen() const = 0;
};
