#include "report/ClSupportInfo.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

#include "message/ClMessageBox.h"
#include "text/Cp932.h"
#include "text/Cp932Convert.h"

namespace {
constexpr char kFileName[] = "SUPPORT.INF";
constexpr char kProductNameTag[] = "[=製品名=]";
constexpr char kProductVersionTag[] = "[=製品ﾊﾞｰｼﾞｮﾝ=]";
constexpr char kMemoryMessage[] = "ﾒﾓﾘが不足しています。";
constexpr unsigned char kUnreadByte = 0xFF;
constexpr unsigned char kEndOfFile = 0x1A;

// The folder is code page 932 text; on Windows it reaches the system as UTF-16, whatever the
// machine's own code page. A plain path serves: the run works only in a program folder whose
// definition file fits one, and this file's name is shorter.
std::FILE* OpenForReading(const std::string& path) {
#ifdef _WIN32
  return _wfopen(cp932::ToUtf16(path).c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

ClSupportInfo::ClSupportInfo(std::string programFolder, ClMessageBox* pMessages, HWND hOwner)
    : m_pMessages(pMessages), m_hOwner(hOwner), m_strDirectory(std::move(programFolder)) {}

ClSupportInfo::~ClSupportInfo() = default;

std::string ClSupportInfo::GetProductName() { return Lookup(kProductNameTag); }

std::string ClSupportInfo::GetProductVersion() { return Lookup(kProductVersionTag); }

bool ClSupportInfo::ObtainBuffer(std::vector<unsigned char>& buffer) {
  try {
    buffer.assign(kBufferBytes, kUnreadByte);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool ClSupportInfo::Load() {
  if (!ObtainBuffer(m_buffer) || m_buffer.size() != kBufferBytes) {
    m_buffer.clear();
    if (m_pMessages != nullptr) m_pMessages->Warn(m_hOwner, kMemoryMessage);
    return false;
  }
  m_dataBytes = 0;
  std::FILE* file = OpenForReading(m_strDirectory + kFileName);
  if (file != nullptr) {
    m_dataBytes = std::fread(m_buffer.data(), 1, kBufferBytes, file);
    std::fclose(file);
  }
  // Lines end at CR LF and at the end-of-file mark; both become zero bytes.
  for (std::size_t i = 0; i < m_dataBytes; ++i) {
    if (m_buffer[i] == '\r' && i + 1 < m_dataBytes && m_buffer[i + 1] == '\n') {
      m_buffer[i] = 0;
      m_buffer[i + 1] = 0;
      ++i;
    } else if (m_buffer[i] == kEndOfFile) {
      m_buffer[i] = 0;
    }
  }
  return true;
}

std::string ClSupportInfo::Lookup(const std::string& tag) {
  if (m_buffer.empty() && !Load()) return std::string();
  const auto begin = m_buffer.begin();
  const auto end = begin + static_cast<std::ptrdiff_t>(m_dataBytes);
  const std::vector<unsigned char> tagBytes(tag.begin(), tag.end());
  const auto found = std::search(begin, end, tagBytes.begin(), tagBytes.end());
  if (found == end) return std::string();
  // The value runs to the end of its line, and never past the bytes the file gave.
  const auto valueBegin = found + static_cast<std::ptrdiff_t>(tagBytes.size());
  const auto valueEnd = std::find(valueBegin, end, 0);
  const std::string value(valueBegin, valueEnd);
  return cp932::CutAtCharBoundary(value, kValueMaxBytes);
}
