#pragma once
#include <string>

#include "report/ClOutputFile.h"

class ClFileOperations;

// The report file, replaced whole or not at all. The report goes into a new file beside the
// target, created exclusively; only a report that was written, flushed and closed without an
// error is moved over the target. Whatever fails, the temporary file is removed and the target
// keeps what it held (or stays absent), so the tax filing application never finds half a report
// and the user's earlier file is never lost. A move that finds the target busy for a moment is
// tried again for about a second; a temporary file that a killed run left behind in the folder is
// removed when the next file is opened there, unless another process still holds it.
class ClReplacingOutputFile : public ClOutputFile {
public:
  // Tries at a temporary name of its own in the target's folder.
  static constexpr int kTemporaryNameAttempts = 100;
  // Moves tried in all while the target is busy; with the file operations' wait between two
  // tries this spans about a second.
  static constexpr int kMoveAttempts = 10;

  explicit ClReplacingOutputFile(ClFileOperations& operations);
  ~ClReplacingOutputFile() override;
  ClReplacingOutputFile(const ClReplacingOutputFile&) = delete;
  ClReplacingOutputFile& operator=(const ClReplacingOutputFile&) = delete;

  // Creates the temporary file for the target path. False when none can be made.
  bool Open(const std::string& path) override;
  bool Write(const char* data, std::size_t size) override;
  // Flushes and closes the temporary file; the target is not touched yet. False when either
  // failed.
  bool Close() override;
  bool IsOpen() const override { return m_bOpen; }

  // Ends the file: a complete document that was written without any file error takes the
  // target's place; anything else is removed. True only when the target now holds the report.
  [[nodiscard]] bool Finish(bool documentComplete);

  // The temporary file's path for an attempt: in the target's folder, so that the move stays
  // on one drive and is one step.
  static std::string TemporaryPath(const std::string& target, int attempt);
  // Whether a file name is one of these temporary names.
  static bool IsTemporaryName(const std::string& name);

private:
  void Discard();
  void RemoveStaleTemporaries(const std::string& folder);
  [[nodiscard]] bool MoveIntoPlace();

  ClFileOperations& m_operations;
  std::string m_strTarget;
  std::string m_strTemporary;  // empty when no temporary file exists
  bool m_bOpen = false;
  bool m_bFailed = false;  // a write, flush or close failed
};
