#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "report/ClOutputFile.h"

// The report's file in memory: every write request kept as it came.
class ClMemoryOutputFile : public ClOutputFile {
public:
  bool Open(const std::string& path) override;
  bool Write(const char* data, std::size_t size) override;
  bool Close() override;
  bool IsOpen() const override;

  const std::string& Bytes() const { return m_bytes; }
  const std::vector<std::string>& Requests() const { return m_requests; }

private:
  bool m_open = false;
  std::string m_bytes;
  std::vector<std::string> m_requests;
};
