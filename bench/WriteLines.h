#pragma once
#include <string>
#include <vector>

#include "report/ClOutputFile.h"

// An output file that keeps every write request in memory, so that the floor can replay
// exactly the requests the report made.
class CapturedLines : public ClOutputFile {
public:
  bool Open(const std::string& path) override;
  bool Write(const char* data, std::size_t size) override;
  bool Close() override {
    m_open = false;
    return true;
  }
  bool IsOpen() const override { return m_open; }

  const std::vector<std::string>& Lines() const { return m_lines; }
  std::string Bytes() const;

private:
  bool m_open = false;
  std::vector<std::string> m_lines;
};

// The floor: the given requests to a new unbuffered stdio file, one fwrite each, as the
// program's own stdio file would issue them. False on any file error.
bool WriteLines(const std::vector<std::string>& lines, const std::string& path);
