#include "run/ProgramLevel.h"

#include "text/Cp932.h"
#include "text/Decimal.h"

namespace {

struct ProgramLevelMessage {
  int level;
  const char* text;
};

const ProgramLevelMessage kMessages[] = {
    {kProgramLevelBroken,
     "動作環境が不正です。\nES_APRPACKAGENAMEが正しくインストールされているか確認してください。"},
    {kProgramLevelHostTooOld,
     "ご利用の連動コンポーネントは、インストールされているES_APRPACKAGENAMEでは使用できません。\n"
     "ES_APRPACKAGENAMEの最新版を入手してインストールしてからご利用ください。"},
    {kProgramLevelComponentTooOld,
     "ご利用の連動コンポーネントは、インストールされているES_APRPACKAGENAMEでは使用できません。\n"
     "連動コンポーネントの最新版を入手してインストールしてからご利用ください。"},
};

}  // namespace

std::string BuildDefinitionFilePath(const std::string& folder) {
  // Without a folder (one too long to be taken) the file is named in the current folder
  // explicitly: a bare name would be looked for there by the existence check but read from the
  // Windows folder by the profile functions, and the two must be the same file.
  if (folder.empty()) return std::string(kCurrentFolderPrefix) + kDefinitionFileName;
  std::string path = folder;
  if (!cp932::EndsWithSeparator(path)) path += '\\';
  return path + kDefinitionFileName;
}

bool IsProgramFolderUsable(const std::string& folder) {
  if (folder.empty()) return false;
  // Every whole character of code page 932 is one UTF-16 unit, as Windows counts a path.
  const std::string file = BuildDefinitionFilePath(folder);
  std::size_t chars = 0;
  for (std::size_t at = 0; at < file.size(); at += cp932::CharLength(file, at)) ++chars;
  return chars <= kPlainPathMaxChars;
}

int DeriveProgramLevel(bool fileExists, const std::string& value) {
  if (!fileExists || value.empty()) return kProgramLevelBroken;
  const int32_t number = ParseDecimal(value);
  if (number == 1) return kProgramLevelCompatible;
  return number < 1 ? kProgramLevelHostTooOld : kProgramLevelComponentTooOld;
}

std::optional<std::string> FindProgramLevelMessage(int level) {
  for (const ProgramLevelMessage& message : kMessages) {
    if (message.level == level) return message.text;
  }
  return std::nullopt;
}
