/*
 * Checks how the conditions proposed in the dialog come from a saved line or else from the fiscal
 * year. It also covers how the default output path is built from the output folder or else the
 * temporary folder, and which output path is remembered after a run started by the user or by a
 * host.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FiscalYearOfMonths.h"
#include "conditions/FiscalYear.h"
#include "conditions/RememberedConditions.h"

namespace {

constexpr char kDefault[] = "C:\\out\\*.xml";

// Takes the months from FiscalYearOfMonths and then sets the dates, so months and dates are given
// apart.
FiscalYear Year(int32_t startDate, int32_t endDate, int16_t first, int16_t last) {
  FiscalYear year = FiscalYearOfMonths(first, last);
  year.startDate = startDate;
  year.endDate = endDate;
  return year;
}

struct ProposalCase {
  const char* name;
  FiscalYear year;
  std::optional<AcceptedConditions> saved;
  AcceptedConditions expected;
};

TEST(RememberedConditionsTest, ProposalIsTheSavedLineElseTheFiscalYear) {
  const FiscalYear april = Year(20240401, 20250331, 4, 3);
  const FiscalYear january = Year(20240101, 20241231, 1, 12);
  // Without a line the proposal takes the year's first and last months, statement 1 and the
  // default path. A saved start of 0 becomes the first month and an empty path the default, while
  // an end of 0 and months outside the year stay as saved.
  const ProposalCase cases[] = {
      {"no line, crossing year", april, std::nullopt, {4, 3, 1, kDefault}},
      {"no line, calendar year", january, std::nullopt, {1, 12, 1, kDefault}},
      {"line", april, AcceptedConditions{5, 2, 2, "C:\\last.xml"}, {5, 2, 2, "C:\\last.xml"}},
      {"line with start 0 and no path", april, AcceptedConditions{0, 2, 1, ""}, {4, 2, 1, kDefault}},
      {"line with end 0", january, AcceptedConditions{3, 0, 1, "P"}, {3, 0, 1, "P"}},
      {"foreign statement", april, AcceptedConditions{6, 9, 7, "P"}, {6, 9, 7, "P"}},
  };
  for (const ProposalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AcceptedConditions proposed = ProposeConditions(c.saved, c.year, kDefault);
    EXPECT_EQ(c.expected.startMonth, proposed.startMonth);
    EXPECT_EQ(c.expected.endMonth, proposed.endMonth);
    EXPECT_EQ(c.expected.statement, proposed.statement);
    EXPECT_EQ(c.expected.outputPath, proposed.outputPath);
  }
}

struct DefaultPathCase {
  std::string outputFolder;
  std::string tempFolder;
  std::string expected;
};

TEST(RememberedConditionsTest, DefaultPathIsInTheOutputFolderElseTheTemporaryFolder) {
  const std::string hyo = "表";
  const std::string longest(259, 't');  // still room for a separator in a working path
  const std::string full(260, 't');     // no room left for one
  // A folder without a separator gets one at 259 bytes. At 260 bytes the pattern is appended with
  // no separator. At 261 bytes the folder is dropped and only the bare pattern is left.
  const DefaultPathCase cases[] = {
      {"C:\\out\\", "C:\\tmp\\", "C:\\out\\*.xml"},
      {"", "C:\\tmp\\", "C:\\tmp\\*.xml"},
      {"", "C:\\tmp", "C:\\tmp\\*.xml"},
      {"", "C:\\" + hyo, "C:\\" + hyo + "\\*.xml"},
      {"", "", "*.xml"},
      {"", longest, longest + "\\*.xml"},
      {"", full, full + "*.xml"},
      {"", std::string(261, 't'), "*.xml"},
  };
  for (const DefaultPathCase& c : cases) {
    EXPECT_EQ(c.expected, BuildDefaultOutputPath(c.outputFolder, c.tempFolder)) << c.tempFolder.size();
  }
}

struct RememberCase {
  const char* name;
  bool hostLaunched;
  std::optional<AcceptedConditions> saved;
  std::string expectedPath;
};

TEST(RememberedConditionsTest, HostStartedRunKeepsTheUsersOwnSavedPath) {
  const AcceptedConditions accepted{5, 2, 2, "C:\\now.xml"};
  const AcceptedConditions line{6, 9, 1, "C:\\mine.xml"};
  // The user's run remembers the accepted path. A host run keeps the saved line's path, or an
  // empty one without it. Months and statement always come from the accepted conditions.
  const RememberCase cases[] = {
      {"user, no line", false, std::nullopt, "C:\\now.xml"},
      {"user, line", false, line, "C:\\now.xml"},
      {"host, line", true, line, "C:\\mine.xml"},
      {"host, line without path", true, AcceptedConditions{6, 9, 1, ""}, ""},
      {"host, no line", true, std::nullopt, ""},
  };
  for (const RememberCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AcceptedConditions settings = SettingsToRemember(accepted, c.hostLaunched, c.saved);
    EXPECT_EQ(5, settings.startMonth);
    EXPECT_EQ(2, settings.endMonth);
    EXPECT_EQ(2, settings.statement);
    EXPECT_EQ(c.expectedPath, settings.outputPath);
  }
}

}  // namespace
