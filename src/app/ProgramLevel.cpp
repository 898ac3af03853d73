/*
 * Judges whether the installed accounting package and this component fit together, using the value
 * read from the definition file, and maps each misfit to its warning text. The compatible level
 * has no entry in kMessages, so FindProgramLevelMessage returns null for it, and the caller takes
 * null to mean pass.
 */
#include "app/ProgramLevel.h"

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
  std::string path = folder;
  // A separator is added only when one is missing; an empty folder yields the bare file name.
  if (!path.empty() && !cp932::EndsWithSeparator(path)) path += '\\';
  return path + kDefinitionFileName;
}

int DeriveProgramLevel(bool fileExists, const std::string& value) {
  if (!fileExists || value.empty()) return kProgramLevelBroken;
  const int32_t number = ParseDecimal(value);
  if (number == 1) return kProgramLevelCompatible;
  // Example: "1" is compatible, "0" means the host is too old, and "2" means the component is too
  // old.
  return number < 1 ? kProgramLevelHostTooOld : kProgramLevelComponentTooOld;
}

const char* FindProgramLevelMessage(int level) {
  for (const ProgramLevelMessage& message : kMessages) {
    if (message.level == level) return message.text;
  }
  return nullptr;
}
