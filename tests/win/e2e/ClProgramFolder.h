#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A fresh program folder for one end-to-end run: the edition program copied from the build,
// its standin.json, and optionally its KivoraDef.ini and SUPPORT.INF.
class ClProgramFolder {
public:
  // name: a folder name of its own under the tests' work folder (UTF-16, may hold any
  // character, and backslashes between levels); program: the edition program's file name.
  ClProgramFolder(const std::wstring& name, const std::wstring& program);

  const std::wstring& Path() const { return m_path; }
  std::wstring ProgramPath() const { return m_path + L"\\" + m_program; }

  // Writes a file of the folder with exactly these bytes.
  void WriteFile(const std::wstring& name, const std::string& bytes) const;
  // The bytes of a file of the folder; empty when it does not exist.
  std::string ReadFile(const std::wstring& name) const;
  bool Exists(const std::wstring& name) const;
  // The names of the folder's files and folders that match a wildcard pattern, sorted.
  std::vector<std::wstring> FileNames(const std::wstring& pattern) const;
  // The lines of the stand-in's call trace (UTF-8, without line ends).
  std::vector<std::string> TraceLines() const;

  // A compatible KivoraDef.ini.
  void WriteCompatibleDefinition() const;

  static std::wstring BinFolder();
  // The folder under which every program folder of this locale's runs is made.
  static std::wstring WorkFolder();
  // The bytes of any file; empty when it cannot be read.
  static std::string ReadPath(const std::wstring& path);

private:
  std::wstring m_path;
  std::wstring m_program;
};
