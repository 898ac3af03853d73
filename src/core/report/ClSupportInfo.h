#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/WindowHandle.h"

class ClMessageBox;

// Reads the product name and version from the support-information file "SUPPORT.INF" in the
// program's folder. The file is read once, at the first lookup, into a fixed 30,000-byte buffer.
class ClSupportInfo {
public:
  static constexpr std::size_t kBufferBytes = 30000;
  static constexpr std::size_t kValueMaxBytes = 255;

  // programFolder ends with its separator (empty: the current folder); hOwner owns the memory
  // message, when there is one.
  ClSupportInfo(std::string programFolder, ClMessageBox* pMessages, HWND hOwner = nullptr);
  virtual ~ClSupportInfo();
  ClSupportInfo(const ClSupportInfo&) = delete;
  ClSupportInfo& operator=(const ClSupportInfo&) = delete;

  // Empty when the file or the field is missing.
  std::string GetProductName();
  std::string GetProductVersion();

protected:
  // Obtains the buffer; false when the memory cannot be had.
  [[nodiscard]] virtual bool ObtainBuffer(std::vector<unsigned char>& buffer);

private:
  std::string Lookup(const std::string& tag);
  [[nodiscard]] bool Load();

  ClMessageBox* m_pMessages;
  HWND m_hOwner;
  std::string m_strDirectory;  // prefix of the file name
  std::vector<unsigned char> m_buffer;
  std::size_t m_dataBytes = 0;  // bytes actually read from the file
};
