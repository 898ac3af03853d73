#pragma once
// The paths pathguard_subject.exe works on below a base folder, shared with the test that
// reads its log. Their lengths sit at Windows' limits (tools/host/PathLimit.h).
#include <string>

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";

struct StSubjectPaths {
  std::wstring base;
  std::wstring deep;             // a folder well within every limit
  std::wstring newFolderBreach;  // a folder to create, longer than CreateDirectory takes
  std::wstring newFolderSound;   // as long, to be created with the prefix
  std::wstring currentSound;     // the longest current folder
  std::wstring currentBreach;    // one longer
  std::wstring relativeBreach;   // from currentSound: a full path beyond MAX_PATH
  std::wstring relativeSound;    // from currentSound: back into deep
  std::wstring moveFrom;         // a file in deep
  std::wstring moveTo;           // a file in currentSound, beyond MAX_PATH
  std::wstring missingFile;      // a file in currentBreach, beyond MAX_PATH
};

// `folder` with one more name of `fill`, `length` characters in all.
inline std::wstring FolderOfLength(const std::wstring& folder, size_t length, wchar_t fill)
{
  return folder + L"\\" + std::wstring(length - folder.size() - 1, fill);
}

inline StSubjectPaths SubjectPaths(const std::wstring& base)
{
  // Short of every limit, and far enough from the base that one name reaches each of them.
  constexpr size_t kDeepLength = 200;
  constexpr size_t kLongFolderLength = 249;
  constexpr size_t kLongestCurrentFolder = 258;
  StSubjectPaths paths;
  paths.base = base;
  paths.deep = FolderOfLength(base, kDeepLength, L'a');
  paths.newFolderBreach = FolderOfLength(paths.deep, kLongFolderLength, L'b');
  paths.newFolderSound = FolderOfLength(paths.deep, kLongFolderLength, L'c');
  paths.currentSound = FolderOfLength(paths.deep, kLongestCurrentFolder, L'd');
  paths.currentBreach = FolderOfLength(paths.deep, kLongestCurrentFolder + 1, L'e');
  paths.relativeBreach = L"f.ini";
  paths.relativeSound = L"..\\f.ini";
  paths.moveFrom = paths.deep + L"\\h.txt";
  paths.moveTo = paths.currentSound + L"\\h.txt";
  paths.missingFile = paths.currentBreach + L"\\g.txt";
  return paths;
}
