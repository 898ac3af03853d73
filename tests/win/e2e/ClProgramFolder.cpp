/*
 * Builds one fresh folder per end-to-end run under a work folder named after the active ANSI code
 * page, copies the edition program into it, and then reads, writes, lists and checks files by
 * names relative to that folder. The constructor throws when the folder or the copy cannot be
 * made, so a constructed object always has both. Every name is joined to the path with one
 * backslash. Reads return an empty string for a file that cannot be opened, so a missing file and
 * an empty one read alike.
 */
#include "ClProgramFolder.h"

#include "TestFolders.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
// Runs under different locales go on at the same time: each locale has its own work folder.
std::wstring WorkFolderName() { return GetACP() == 932 ? L"e2e-ja" : L"e2e-" + std::to_wstring(GetACP()); }
}  // namespace

// The leading :: picks the free function from TestFolders.h; without it this static member would
// call itself.
std::wstring ClProgramFolder::BinFolder() { return ::BinFolder(); }

// For example, code page 932 gives "<bin>\e2e-ja" and code page 1252 gives "<bin>\e2e-1252".
std::wstring ClProgramFolder::WorkFolder() { return BinFolder() + L"\\" + WorkFolderName(); }

ClProgramFolder::ClProgramFolder(const std::wstring& name, const std::wstring& program) : m_program(program) {
  const std::wstring work = WorkFolder();
  // Its result is not checked because the work folder normally exists already from earlier runs.
  CreateDirectoryW(work.c_str(), nullptr);
  m_path = work + L"\\" + name;
  // A name may span several levels; those above the last are made when missing.
  for (std::size_t at = name.find(L'\\'); at != std::wstring::npos; at = name.find(L'\\', at + 1)) {
    CreateDirectoryW((work + L"\\" + name.substr(0, at)).c_str(), nullptr);
  }
  // Runs before the creation, so CreateDirectoryW below fails and throws if anything still stands
  // at m_path.
  RemoveTree(m_path);
  if (!CreateDirectoryW(m_path.c_str(), nullptr)) throw std::runtime_error("cannot create the program folder");
  // FALSE lets the copy replace a program file already at the target.
  if (!CopyFileW((BinFolder() + L"\\" + program).c_str(), ProgramPath().c_str(), FALSE)) {
    throw std::runtime_error("cannot copy the program");
  }
}

void ClProgramFolder::WriteFile(const std::wstring& name, const std::string& bytes) const {
  // Share mode 0 with CREATE_ALWAYS replaces any existing file, so the file holds exactly the
  // given bytes.
  HANDLE file = CreateFileW((m_path + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write a file of the program folder");
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ClProgramFolder::ReadFile(const std::wstring& name) const { return ReadPath(m_path + L"\\" + name); }

std::string ClProgramFolder::ReadPath(const std::wstring& path) {
  // Sharing for write lets a file be read while another process still holds it open for writing.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

bool ClProgramFolder::Exists(const std::wstring& name) const {
  // True for folders as well as files.
  return GetFileAttributesW((m_path + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> ClProgramFolder::FileNames(const std::wstring& pattern) const {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((m_path + L"\\" + pattern).c_str(), &found);
  // A missing folder and a pattern that matches nothing both give an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // Ordinal order of UTF-16 code units, so tests can compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ClProgramFolder::TraceLines() const {
  std::vector<std::string> lines;
  std::istringstream stream(ReadFile(L"trace.txt"));
  std::string line;
  while (std::getline(stream, line)) {
    // Drops the CR of a CRLF line end, so lines compare alike whichever line ends the trace uses.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Uses CRLF line ends.
void ClProgramFolder::WriteCompatibleDefinition() const { WriteFile(L"KivoraDef.ini", "[ProgramLevel]\r\nKV25=1\r\n"); }
