#include "conditions/RememberedConditions.h"

#include "conditions/FiscalYear.h"
#include "conditions/PathOperations.h"
#include "conditions/PeriodConditions.h"

namespace {

constexpr char kDefaultFileName[] = "*.xml";
constexpr int16_t kNoMonth = 0;

}  // namespace

AcceptedConditions ProposeConditions(const std::optional<StConditionSettings>& saved, const FiscalYear& year,
                                     const std::string& defaultPath) {
  AcceptedConditions proposed;
  if (saved) {
    proposed.startMonth = saved->sStartMonth;
    proposed.endMonth = saved->sEndMonth;
    proposed.statement = saved->sStatement;
    proposed.outputPath = saved->strPath;
  } else {
    proposed.startMonth = year.firstMonth;
    proposed.endMonth = static_cast<int16_t>(year.lastMonth % kCrossingMark);
  }
  if (proposed.outputPath.empty()) proposed.outputPath = defaultPath;
  if (proposed.startMonth == kNoMonth) proposed.startMonth = year.firstMonth;
  return proposed;
}

std::string BuildDefaultOutputPath(const std::string& outputFolder, const std::string& tempFolder) {
  std::string folder = outputFolder;
  if (folder.empty()) {
    // A temporary folder longer than a working path is no folder to propose.
    folder = tempFolder.size() < kPathCapacity ? tempFolder : std::string();
    AppendPathSeparator(folder, kPathCapacity);
  }
  return folder + kDefaultFileName;
}

StConditionSettings SettingsToRemember(const AcceptedConditions& accepted, bool hostLaunched,
                                       const std::optional<StConditionSettings>& saved) {
  StConditionSettings settings;
  settings.sStartMonth = accepted.startMonth;
  settings.sEndMonth = accepted.endMonth;
  settings.sStatement = accepted.statement;
  if (!hostLaunched) {
    settings.strPath = accepted.outputPath;
  } else if (saved) {
    settings.strPath = saved->strPath;
  }
  return settings;
}
