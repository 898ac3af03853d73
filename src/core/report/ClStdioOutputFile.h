#pragma once
#include <cstdio>

#include "report/ClOutputFile.h"

// An output file over C stdio, unbuffered so that every write is one request to the system.
class ClStdioOutputFile : public ClOutputFile {
public:
  ClStdioOutputFile() = default;
  ~ClStdioOutputFile() override;
  ClStdioOutputFile(const ClStdioOutputFile&) = delete;
  ClStdioOutputFile& operator=(const ClStdioOutputFile&) = delete;

  bool Open(const std::string& path) override;
  bool Write(const char* data, std::size_t size) override;
  bool Close() override;
  bool IsOpen() const override { return m_pFile != nullptr; }

private:
  std::FILE* m_pFile = nullptr;
};
