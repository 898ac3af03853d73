#include "framework/ClFileDialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "text/Cp932Convert.h"

namespace {

// Room for the chosen path: the longest path the system's file functions take.
constexpr std::size_t kPathBufferChars = 32768;
constexpr wchar_t kFilterSeparator = L'|';

}  // namespace

ClFileDialog::ClFileDialog(const std::string& defaultExtension, const std::string& fileName, DWORD flags,
                           const std::string& filter, HWND hOwner)
    : m_strDefaultExtension(defaultExtension),
      m_strFileName(fileName),
      m_dwFlags(flags),
      m_strFilter(filter),
      m_hOwner(hOwner) {}

INT_PTR ClFileDialog::DoModal() {
  // The system wants the pairs separated by zero characters and ended by two of them.
  std::wstring filter = cp932::ToUtf16(m_strFilter);
  std::replace(filter.begin(), filter.end(), kFilterSeparator, L'\0');
  filter.push_back(L'\0');

  const std::wstring fileName = cp932::ToUtf16(m_strFileName);
  std::vector<wchar_t> path(std::max(kPathBufferChars, fileName.size() + 1), L'\0');
  std::copy(fileName.begin(), fileName.end(), path.begin());
  const std::wstring extension = cp932::ToUtf16(m_strDefaultExtension);
  const std::wstring folder = cp932::ToUtf16(m_strInitialFolder);
  const std::wstring title = cp932::ToUtf16(m_strTitle);

  OPENFILENAMEW ofn = {};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = m_hOwner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = static_cast<DWORD>(path.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.Flags = m_dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  if (!GetSaveFileNameW(&ofn)) return IDCANCEL;
  // A name that code page 932 cannot hold keeps a '?' where it differs, which the path checks
  // refuse: it is never bent into another name.
  m_strPathName = cp932::FromUtf16ForDisplay(path.data());
  return IDOK;
}
