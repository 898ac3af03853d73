#include "platform/ClFileMgr.h"

#include "ClStandinModel.h"
#include "text/Cp932.h"

ClFileMgr* ClFileMgr::Inst() {
  static ClFileMgr* const fileMgr = new ClFileMgr();
  return fileMgr;
}

std::string ClFileMgr::GetAppFolderPath(int folderType) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("GetAppFolderPath " + std::to_string(folderType));
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return std::string();
  std::string folder;
  switch (folderType) {
    case FolderType_Output: folder = content->outputFolder; break;
    case FolderType_Settings: folder = content->settingsFolder; break;
    default: return std::string();
  }
  // A trailing 0x5C may be the second byte of a character such as 表, not a separator.
  if (!folder.empty() && !cp932::EndsWithSeparator(folder)) folder += '\\';
  return folder;
}
