/*
 * Works out the conditions one run proposes and remembers. A saved settings line, or the fiscal
 * year without one, gives the dialog's first proposal, with BuildDefaultOutputPath supplying the
 * path when none is saved. After a written report, SettingsToRemember picks the line to save.
 */
#include "conditions/RememberedConditions.h"

#include "conditions/FiscalYear.h"
#include "conditions/PathOperations.h"

namespace {

constexpr char kDefaultFileName[] = "*.xml";
constexpr int16_t kNoMonth = 0;

}  // namespace

AcceptedConditions ProposeConditions(const std::optional<AcceptedConditions>& saved, const FiscalYear& year,
                                     const std::string& defaultPath) {
  AcceptedConditions proposed;
  // A saved line supplies all four fields, even an empty path or a zero start month; both are
  // repaired below.
  if (saved) {
    proposed.startMonth = saved->startMonth;
    proposed.endMonth = saved->endMonth;
    proposed.statement = saved->statement;
    proposed.outputPath = saved->outputPath;
  } else {
    // No line: the path stays empty here, so the default path always fills it below.
    proposed.startMonth = year.firstMonth;
    proposed.endMonth = year.lastMonth;
  }
  if (proposed.outputPath.empty()) proposed.outputPath = defaultPath;
  // Only the start month is repaired; a saved end month of 0 is proposed as it stands.
  if (proposed.startMonth == kNoMonth) proposed.startMonth = year.firstMonth;
  return proposed;
}

std::string BuildDefaultOutputPath(const std::string& outputFolder, const std::string& tempFolder) {
  std::string folder = outputFolder;
  if (folder.empty()) {
    // A temporary folder longer than a working path is no folder to propose.
    folder = tempFolder.size() < kPathCapacity ? tempFolder : std::string();
    // Not examined: an empty folder, or one without room for a separator, stays as it is.
    static_cast<void>(AppendPathSeparator(folder, kPathCapacity));
  }
  return folder + kDefaultFileName;
}

AcceptedConditions SettingsToRemember(const AcceptedConditions& accepted, bool hostLaunched,
                                       const std::optional<AcceptedConditions>& saved) {
  AcceptedConditions settings;
  settings.startMonth = accepted.startMonth;
  settings.endMonth = accepted.endMonth;
  settings.statement = accepted.statement;
  // A host-started run with no saved line leaves the path empty in the saved line.
  if (!hostLaunched) {
    settings.outputPath = accepted.outputPath;
  } else if (saved) {
    settings.outputPath = saved->outputPath;
  }
  return settings;
}
