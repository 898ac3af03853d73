#pragma once
#include <windows.h>

#include <string>

// The system's save-file dialog with code page 932 texts. The filter is written as pairs of
// description and pattern separated by '|' and ended by "||", such as "Xml Files (*.xml)|*.xml||".
class ClFileDialog {
public:
  ClFileDialog(const std::string& defaultExtension, const std::string& fileName, DWORD flags,
               const std::string& filter, HWND hOwner);

  std::string m_strInitialFolder;
  std::string m_strTitle;

  // IDOK when the user chose a file, IDCANCEL otherwise.
  INT_PTR DoModal();
  // The full path chosen.
  std::string GetPathName() const { return m_strPathName; }

private:
  std::string m_strDefaultExtension;
  std::string m_strFileName;
  DWORD m_dwFlags;
  std::string m_strFilter;
  HWND m_hOwner;
  std::string m_strPathName;
};
