/*
 * Checks MakeConditionDlgInput, which turns a data-set record, its fiscal year, a host's output
 * path and the last accepted conditions into the condition dialog's input. It also checks
 * ReadCurrentUser, which takes the signed-in user and that user's selections from the
 * ClStandinModel singleton.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "run/ConditionDlgSetup.h"
#include "run/CurrentUser.h"
#include "conditions/FiscalYear.h"
#include "platform/StDATAINFO.h"
#include "ClStandinModel.h"

namespace {

struct InputCase {
  const char* name;
  std::string company;  // bytes of the record's name field, filled whole when 260 long
  int16_t introMonth;
  uint8_t companiesAct;
  std::string hostPath;
  std::string companyLabel;
  bool pastData;
};

TEST(ConditionDlgSetupTest, InputCarriesTheDataSetsFactsLabelsHostPathAndProposal) {
  // Fills szCompanyName with no zero byte; the expected label, a space and 49 bytes, shows that
  // the label takes at most 49 bytes from the field.
  const std::string unterminated(sizeof(StDATAINFO::szCompanyName), 'n');
  const InputCase cases[] = {
      {"user run", "株式会社サンプル製作所", 0, 1, "", " 株式会社サンプル製作所", false},
      {"host run, introduced in the fourth month", "A", 4, 1, "D:\\out\\a,b.xml", " A", false},
      {"past results, not converted", "B", 99, 0, "", " B", true},
      {"name without its terminating zero", unterminated, 0, 2, "", " " + std::string(49, 'n'), false},
  };
  FiscalYear year;
  year.startDate = 20240401;
  year.endDate = 20250331;
  year.firstMonth = 4;
  year.lastMonth = 3;
  year.crossing = true;
  const AcceptedConditions proposed{5, 2, 2, "C:\\last.xml"};
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    StDATAINFO data;
    std::memset(&data, 0, sizeof(data));
    // The memset above supplies the terminator for names shorter than the field.
    std::memcpy(data.szCompanyName, c.company.data(), c.company.size());
    data.lStartDate = year.startDate;
    data.lEndDate = year.endDate;
    data.sIntroMonth = c.introMonth;
    data.cCompaniesAct = c.companiesAct;

    const ConditionDlgInput input = MakeConditionDlgInput(data, year, c.hostPath, proposed);
    EXPECT_EQ(c.companyLabel, input.companyLabel);
    // The yyyymmdd dates become yyyy/mm/dd joined by ～, with a leading space as the company label
    // also has: 20240401 gives 2024/04/01.
    EXPECT_EQ(" 2024/04/01～2025/03/31", input.periodLabel);
    EXPECT_EQ(c.pastData, input.pastData);
    EXPECT_EQ(c.introMonth, input.introMonth);
    EXPECT_EQ(c.companiesAct, input.companiesAct);
    // pathFixed is set exactly when a host path was given.
    EXPECT_EQ(!c.hostPath.empty(), input.pathFixed);
    EXPECT_EQ(4, input.fiscalYear.firstMonth);
    EXPECT_EQ(3, input.fiscalYear.lastMonth);
    EXPECT_TRUE(input.fiscalYear.crossing);
    EXPECT_EQ(5, input.proposed.startMonth);
    EXPECT_EQ(2, input.proposed.endMonth);
    EXPECT_EQ(2, input.proposed.statement);
    // A host's path is the one path the dialog starts from.
    EXPECT_EQ(c.hostPath.empty() ? "C:\\last.xml" : c.hostPath, input.proposed.outputPath);
  }
}

class CurrentUserTest : public ::testing::Test {
protected:
  // Resetting the singleton keeps loaded text from reaching other tests.
  void TearDown() override { ClStandinModel::Instance().Reset(); }
};

TEST_F(CurrentUserTest, TheSignedInUserAndTheSelectionTheApplicationKeeps) {
  // The current user is the second entry, so getting 3 and 12 shows the selection is found by id,
  // not by position.
  ClStandinModel::Instance().LoadFromText(u8R"({ "currentUser": "sysadmin",
    "users": [ { "id": "admin", "selectNo1": 1, "selectNo2": 11 },
               { "id": "sysadmin", "selectNo1": 3, "selectNo2": 12 } ], "dataSets": [] })");
  const CurrentUser user = ReadCurrentUser();
  EXPECT_EQ("sysadmin", user.userId);
  EXPECT_EQ(3, user.selectNo1);
  EXPECT_EQ(12, user.selectNo2);
}

}  // namespace
