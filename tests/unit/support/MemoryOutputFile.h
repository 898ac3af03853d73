#pragma once
#include <string>
#include <vector>

#include "report/ClOutputFile.h"

// An output file in memory that records every write request and can be told to fail. Shared by
// the native tests, the fuzz targets and the benchmark; opening it starts a new file.
class MemoryOutputFile : public ClOutputFile {
public:
  bool Open(const std::string& path) override;
  bool Write(const char* data, std::size_t size) override;
  bool Close() override {
    if (m_open) ++closes;
    m_open = false;
    return !failClose;
  }
  bool IsOpen() const override { return m_open; }

  bool failOpen = false;
  bool failClose = false;
  int failAtWrite = -1;  // 0-based index of the write request that fails; -1 never
  std::string path;
  std::string bytes;
  std::vector<std::string> requests;
  int closes = 0;

private:
  bool m_open = false;
};
