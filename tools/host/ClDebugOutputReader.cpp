#include "ClDebugOutputReader.h"

#include <cstring>
#include <iterator>

namespace {

const wchar_t kMutexName[] = L"DBWinMutex";
const wchar_t kBufferName[] = L"DBWIN_BUFFER";
const wchar_t kBufferReadyName[] = L"DBWIN_BUFFER_READY";
const wchar_t kDataReadyName[] = L"DBWIN_DATA_READY";

// The writer's text follows its process id and ends with a zero within the buffer.
constexpr std::size_t kTextBytes = ClDebugOutputReader::kBufferBytes - sizeof(DWORD);

// A line as the writer's ANSI code page holds it, in UTF-16 and without its line end.
std::wstring LineText(const char* bytes, std::size_t length) {
  while (length > 0 && (bytes[length - 1] == '\n' || bytes[length - 1] == '\r')) --length;
  if (length == 0) return std::wstring();
  const int chars = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(length), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(chars), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(length), text.data(), chars);
  return text;
}

}  // namespace

ClDebugOutputReader::ClDebugOutputReader() {
  if (Open()) m_thread = std::thread([this] { Read(); });
}

ClDebugOutputReader::~ClDebugOutputReader() {
  if (m_thread.joinable()) {
    SetEvent(m_stop.get());
    m_thread.join();
  }
}

bool ClDebugOutputReader::Open() {
  // Writers make the mutex too, so finding it is no sign of another viewer; the buffer and its
  // events are made only by a viewer.
  m_mutex.reset(CreateMutexW(nullptr, FALSE, kMutexName));
  if (!m_mutex) {
    m_lastError = GetLastError();
    return false;
  }
  auto made = [this](HANDLE handle, UniqueHandle& owner) {
    const DWORD error = GetLastError();
    owner.reset(handle);
    if (handle != nullptr && error != ERROR_ALREADY_EXISTS) return true;
    m_lastError = handle == nullptr ? error : ERROR_ALREADY_EXISTS;
    return false;
  };
  if (!made(CreateEventW(nullptr, FALSE, FALSE, kBufferReadyName), m_bufferReady) ||
      !made(CreateEventW(nullptr, FALSE, FALSE, kDataReadyName), m_dataReady) ||
      !made(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferBytes, kBufferName),
            m_mapping)) {
    // Another viewer's objects are left to it alone.
    m_bufferReady.reset();
    m_dataReady.reset();
    m_mapping.reset();
    return false;
  }
  m_view.reset(MapViewOfFile(m_mapping.get(), FILE_MAP_READ, 0, 0, kBufferBytes));
  m_catchUpAsked.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  m_caughtUp.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  m_stop.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!m_view || !m_catchUpAsked || !m_caughtUp || !m_stop) {
    m_lastError = GetLastError();
    return false;
  }
  return true;
}

void ClDebugOutputReader::Read() {
  // A line waiting comes first: the wait answers the lowest signalled index, so a catch-up is
  // answered only when no line is left in the buffer.
  const HANDLE waits[] = {m_dataReady.get(), m_catchUpAsked.get(), m_stop.get()};
  constexpr DWORD kLine = WAIT_OBJECT_0;
  constexpr DWORD kCatchUp = WAIT_OBJECT_0 + 1;
  SetEvent(m_bufferReady.get());
  for (;;) {
    const DWORD signalled = WaitForMultipleObjects(static_cast<DWORD>(std::size(waits)), waits, FALSE, INFINITE);
    if (signalled == kLine) {
      Take();
      SetEvent(m_bufferReady.get());
    } else if (signalled == kCatchUp) {
      SetEvent(m_caughtUp.get());
    } else {
      return;
    }
  }
}

void ClDebugOutputReader::Take() {
  const auto* buffer = static_cast<const char*>(m_view.get());
  StDebugLine line;
  std::memcpy(&line.processId, buffer, sizeof(DWORD));
  const char* text = buffer + sizeof(DWORD);
  line.text = LineText(text, strnlen(text, kTextBytes));
  const std::lock_guard<std::mutex> lock(m_linesLock);
  m_lines.push_back(std::move(line));
}

bool ClDebugOutputReader::CatchUp(DWORD timeoutMs) {
  if (!IsReading()) return false;
  ResetEvent(m_caughtUp.get());
  SetEvent(m_catchUpAsked.get());
  return WaitForSingleObject(m_caughtUp.get(), timeoutMs) == WAIT_OBJECT_0;
}

std::vector<std::wstring> ClDebugOutputReader::LinesOf(DWORD processId) const {
  std::vector<std::wstring> lines;
  const std::lock_guard<std::mutex> lock(m_linesLock);
  for (const StDebugLine& line : m_lines) {
    if (line.processId == processId) lines.push_back(line.text);
  }
  return lines;
}

std::vector<std::wstring> ClDebugOutputReader::TakeNewLinesOf(DWORD processId) {
  std::vector<std::wstring> lines;
  const std::lock_guard<std::mutex> lock(m_linesLock);
  for (; m_taken < m_lines.size(); ++m_taken) {
    if (m_lines[m_taken].processId == processId) lines.push_back(m_lines[m_taken].text);
  }
  return lines;
}
