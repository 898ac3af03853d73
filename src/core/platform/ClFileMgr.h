#pragma once
#include <string>

// The accounting application's folders.
class ClFileMgr {
public:
  enum _FolderType { FolderType_Output = 0, FolderType_Settings = 1 };

  static ClFileMgr* Inst();
  // The folder ending in a backslash, or empty when the application has none.
  std::string GetAppFolderPath(int folderType);
};
