#include "ClPathGuardLog.h"

#include "ModulePath.h"
#include "Utf8.h"

#include <vector>

namespace {

// A name that cannot break a log line apart.
std::wstring OnOneLine(std::wstring text)
{
  for (wchar_t& c : text) {
    if (c == L'\r' || c == L'\n') {
      c = L'?';
    }
  }
  return text;
}

}  // namespace

ClPathGuardLog::ClPathGuardLog(const std::wstring& folder)
{
  // The host makes the folder; a guard loaded by other means makes it itself.
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring program = ProgramPath();
  const std::wstring name = program.substr(program.find_last_of(L"\\/") + 1);
  const std::wstring stem =
      folder + L"\\" + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  // Process ids come again in a long test run: the first free number after the id.
  constexpr int kMaxTries = 1000;
  for (int n = 1; n <= kMaxTries && m_file == INVALID_HANDLE_VALUE; ++n) {
    m_file = CreateFileW((stem + std::to_wstring(n) + L".log").c_str(), FILE_APPEND_DATA,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
      break;
    }
  }
  if (IsOpen()) {
    WriteLine("program " + ToUtf8(OnOneLine(program)));
  }
}

ClPathGuardLog::~ClPathGuardLog()
{
  if (IsOpen()) {
    CloseHandle(m_file);
  }
}

void ClPathGuardLog::Record(const char* function, const StPathVerdict& verdict,
                            const std::wstring& path)
{
  std::string line = verdict.Breach() ? "breach " : "ok ";
  line += function;
  line += " " + std::to_string(verdict.length);
  if (verdict.Breach()) {
    line += " " + std::to_string(verdict.limit);
  }
  line += " " + ToUtf8(OnOneLine(path));
  WriteLine(std::move(line));
}

void ClPathGuardLog::RecordMoved(const std::wstring& target)
{
  WriteLine("moved " + ToUtf8(OnOneLine(target)));
}

void ClPathGuardLog::WriteLine(std::string line)
{
  if (!IsOpen()) {
    return;
  }
  line += '\n';
  DWORD written = 0;
  // Appended by the system in one piece; nothing is held back in this process.
  WriteFile(m_file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}
