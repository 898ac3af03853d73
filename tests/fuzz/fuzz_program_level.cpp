// The compatibility file's path in the program folder and the level read from it.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "ReportCheck.h"
#include "run/ProgramLevel.h"
#include "text/Cp932.h"
#include "text/Decimal.h"

namespace {

// The level read from the file follows the value as atol reads it; every refusal has its message.
int CheckLevels(const std::string& value) {
  for (const bool exists : {false, true}) {
    const int level = DeriveProgramLevel(exists, value);
    int expected = kProgramLevelBroken;
    if (exists && !value.empty()) {
      const int32_t number = ParseDecimal(value);
      expected = number == 1 ? kProgramLevelCompatible
                             : (number < 1 ? kProgramLevelHostTooOld : kProgramLevelComponentTooOld);
    }
    FUZZ_CHECK(level == expected, "the level follows the value");
    FUZZ_CHECK((!FindProgramLevelMessage(level).has_value()) == (level == kProgramLevelCompatible),
               "every refused level has its message");
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = SplitFuzzInput(data, size, 2);
  const std::string& folder = parts[0];
  const std::string& value = parts[1];

  const std::string path = BuildDefinitionFilePath(folder);
  const std::string name = kDefinitionFileName;
  FUZZ_CHECK(path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0,
             "the path ends in the file name");
  // Without a folder the file is named in the current folder; the unit tests show how.
  if (folder.empty()) return CheckLevels(value);
  FUZZ_CHECK(path.compare(0, folder.size(), folder) == 0, "the folder is kept whole");
  const std::string between = path.substr(folder.size(), path.size() - folder.size() - name.size());
  const bool needsSeparator = !cp932::EndsWithSeparator(folder);
  FUZZ_CHECK(between == (needsSeparator ? "\\" : ""), "one separator exactly where the folder lacks one");
  // A folder of whole characters (as the system gives it) keeps the file name apart from its
  // last character.
  if (report_check::Cp932ToUtf8(folder)) {
    FUZZ_CHECK(cp932::EndsWithSeparator(path.substr(0, path.size() - name.size())),
               "the file name follows a real separator");
  }
  return CheckLevels(value);
}
