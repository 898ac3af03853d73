/*
 * Tests the condition dialog's pure rules, each driven by a table of cases. The rules cover
 * refusing a data set, checking a start and end month against a fiscal year and an introduction
 * month, placing accepted months as indexes in that year, parsing month text, splitting a typed
 * path into the folder and file a browse opens with, and deciding what a key does for the focused
 * control. The rules take their inputs as plain values, so no dialog or file system is needed.
 * Messages are compared byte for byte, and no message at all is compared as "(none)".
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "conditions/ConditionRules.h"
#include "FiscalYearOfMonths.h"
#include "conditions/FiscalYear.h"

namespace {

const std::string kPastData = "過去実績データは、連携の対象として使用できません。\n\nアプリケーションを終了します。";
// The comparison is exact, so the run of spaces before the line break in the middle of this text
// must be kept as it stands.
const std::string kCompaniesAct =
    "選択された会計データは会社法(H18.5施行)に対応していないため、\n連携の対象として使用できません。\n"
    "(ベルカノを起動し、[事業所・消費税情報設定]にて会社法対応データへ   \n変換することで、連携ができます。)\n\n"
    "アプリケーションを終了します。";
const std::string kMonthRange = "集計期間に誤りがあります。\n\n集計期間を設定しなおしてください。";
const std::string kIntroMonth = "集計期間には、導入開始月より前は指定できません。";

// No message becomes "(none)", which matches none of the message texts, so a case table can state
// acceptance as an ordinary expected string.
std::string TextOf(const std::optional<std::string>& message) { return message.value_or("(none)"); }

struct RefusalCase {
  bool pastData;
  int16_t companiesAct;
  std::string expected;
};

TEST(ConditionRulesTest, PastResultsAreRefusedBeforeTheCompaniesActAndConvertedDataPasses) {
  // Past data is refused whatever the other value is. Of the companiesAct values tried, only 1
  // passes; 0, 2 and -1 are all refused.
  const RefusalCase cases[] = {
      {true, 1, kPastData},
      {true, 0, kPastData},  // only the first refusal is shown
      {false, 0, kCompaniesAct},
      {false, 2, kCompaniesAct},
      {false, -1, kCompaniesAct},
      {false, 1, "(none)"},
  };
  for (const RefusalCase& c : cases) {
    EXPECT_EQ(c.expected, TextOf(FindDataSetRefusal(c.pastData, c.companiesAct)))
        << c.pastData << " " << c.companiesAct;
  }
}

FiscalYear Year(int16_t first, int16_t last) { return FiscalYearOfMonths(first, last); }

struct MonthCase {
  FiscalYear year;
  int16_t introMonth;
  int16_t start;
  int16_t end;
  std::string message;
  EnConditionField focus;
};

TEST(ConditionRulesTest, MonthsAreCheckedForTheYearThenForTheIntroductionWithTheFieldToFix) {
  constexpr auto kNone = EnConditionField::None;
  constexpr auto kStart = EnConditionField::StartMonth;
  constexpr auto kEnd = EnConditionField::EndMonth;
  // Fiscal years are given by their first and last month. april runs 4 to 12, then 1 to 3,
  // crossing the calendar year.
  const FiscalYear april = Year(4, 3);
  const FiscalYear july = Year(7, 3);
  const FiscalYear january = Year(1, 12);
  // Month indexes count from 1 at the year's first month, and a nonzero introMonth refuses an end
  // index below it. In april with introMonth 4, end month 6 has index 3 and is refused, while end
  // month 7 has index 4 and passes. An introMonth of 0 skips this check, and the range check runs
  // before it.
  const MonthCase cases[] = {
      {april, 0, 4, 3, "(none)", kNone},
      {april, 0, 10, 2, "(none)", kNone},
      {april, 0, 2, 10, kMonthRange, kEnd},
      {april, 0, 0, 3, kMonthRange, kStart},  // an empty field
      {april, 0, 4, 13, kMonthRange, kEnd},
      {july, 0, 5, 3, kMonthRange, kStart},
      {july, 0, 2, 5, kMonthRange, kEnd},
      {january, 0, 6, 3, kMonthRange, kStart},
      // Introduced in the fourth month of the year (July): only the end month is compared.
      {april, 4, 4, 6, kIntroMonth, kEnd},   // ends at index 3
      {april, 4, 5, 7, "(none)", kNone},     // indexes 2 to 4
      {april, 4, 7, 7, "(none)", kNone},     // index 4 exactly
      {april, 12, 4, 2, kIntroMonth, kEnd},  // index 11
      {april, 4, 2, 10, kMonthRange, kEnd},  // the range is checked first
      {january, 99, 1, 12, kIntroMonth, kEnd},
      // The first month with an end outside the year: the start is the field to fix.
      {july, 0, 7, 5, kMonthRange, kStart},
      {july, 0, 7, 3, "(none)", kNone},
      // A fiscal year of one month: that month alone.
      {Year(6, 6), 0, 6, 6, "(none)", kNone},
      {Year(6, 6), 0, 6, 7, kMonthRange, kStart},
      {Year(6, 6), 0, 5, 6, kMonthRange, kStart},
      {Year(6, 6), 1, 6, 6, "(none)", kNone},  // introduced in its only month
      {Year(6, 6), 2, 6, 6, kIntroMonth, kEnd},
  };
  // SCOPED_TRACE labels every failure in this iteration with the year, the introduction month and
  // both months, because the table has no case names.
  for (const MonthCase& c : cases) {
    const MonthVerdict verdict = CheckConditionMonths(c.year, c.introMonth, c.start, c.end);
    SCOPED_TRACE(std::to_string(c.year.firstMonth) + "-" + std::to_string(c.year.lastMonth) + " intro " +
                 std::to_string(c.introMonth) + ": " + std::to_string(c.start) + " to " + std::to_string(c.end));
    EXPECT_EQ(c.message, TextOf(verdict.message));
    EXPECT_EQ(c.focus, verdict.focus);
    // A verdict counts as accepted exactly when it carries no message.
    EXPECT_EQ(c.message == "(none)", verdict.IsAccepted());
  }
}

// An accepted pair of months comes back placed in the fiscal year, so that the export sums
// them without working them out again.
TEST(ConditionRulesTest, AcceptedMonthsComePlacedInTheYear) {
  const struct {
    FiscalYear year;
    int16_t introMonth;
    int16_t start;
    int16_t end;
    // startIndex and endIndex use the same 1-based year indexes. endsWithYear is set when the end
    // is the year's last month, as in 10 to 3 giving 7, 12 and true.
    MonthPlaces places;
  } cases[] = {
      {Year(4, 3), 0, 4, 3, {1, 12, true}},
      {Year(4, 3), 0, 10, 12, {7, 9, false}},
      {Year(4, 3), 0, 10, 3, {7, 12, true}},
      {Year(4, 3), 0, 1, 2, {10, 11, false}},  // the crossing year's second part
      {Year(4, 3), 6, 4, 9, {1, 6, false}},    // ends in the introduction month
      {Year(1, 12), 0, 3, 5, {3, 5, false}},
      {Year(1, 12), 0, 12, 12, {12, 12, true}},
      {Year(6, 6), 1, 6, 6, {1, 1, true}},
  };
  for (const auto& c : cases) {
    const MonthVerdict verdict = CheckConditionMonths(c.year, c.introMonth, c.start, c.end);
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    ASSERT_TRUE(verdict.IsAccepted());
    EXPECT_EQ(c.places.startIndex, verdict.places.startIndex);
    EXPECT_EQ(c.places.endIndex, verdict.places.endIndex);
    EXPECT_EQ(c.places.endsWithYear, verdict.places.endsWithYear);
  }
}

// Leading spaces are skipped, a sign is read, and parsing stops at the first non-digit. Text with
// no leading digit, including empty text, gives 0, the value the month checks treat as an empty
// field.
TEST(ConditionRulesTest, MonthTextIsItsDecimalValue) {
  const struct {
    const char* text;
    int16_t month;
  } cases[] = {{"", 0}, {"4", 4}, {"12", 12}, {"07", 7}, {" 3", 3}, {"-1", -1}, {"1a", 1}, {"a1", 0}};
  for (const auto& c : cases) EXPECT_EQ(c.month, ParseMonthText(c.text)) << c.text;
}

struct BrowseCase {
  std::string path;
  std::string folder;
  std::string fileName;
};

// The folder keeps its trailing separator, and a bare drive such as C: counts as the folder. A
// path with neither gives an empty folder. Because the second byte of 表 equals the separator, a
// split that scanned bytes instead of double-byte characters would cut inside 表.
TEST(ConditionRulesTest, BrowseOpensInTheFolderOrOnTheDriveOfTheTypedPath) {
  const std::string hyo = "表";  // its second byte is the separator's code
  const BrowseCase cases[] = {
      {"C:\\data\\out.xml", "C:\\data\\", "out.xml"},
      {"C:\\data\\", "C:\\data\\", ""},
      {"\\\\srv\\share\\out.xml", "\\\\srv\\share\\", "out.xml"},
      {"C:out.xml", "C:", "out.xml"},
      {"C:" + hyo + ".xml", "C:", hyo + ".xml"},
      {"C:\\" + hyo + "\\" + hyo + ".xml", "C:\\" + hyo + "\\", hyo + ".xml"},
      {"out.xml", "", "out.xml"},
      {"", "", ""},
  };
  for (const BrowseCase& c : cases) {
    const BrowseStart start = SplitForBrowse(c.path);
    EXPECT_EQ(c.folder, start.folder) << c.path;
    EXPECT_EQ(c.fileName, start.fileName) << c.path;
  }
}

struct KeyCase {
  EnConditionKey key;
  bool modifierHeld;
  EnConditionControl focus;
  bool browseEnabled;
  EnKeyAction expected;
};

// Enter moves from start month to end month to output path to Browse. When Browse is disabled,
// Enter from the end month or the path goes straight to Execute. F12 executes from any control.
// With a modifier held, both keys pass on.
TEST(ConditionRulesTest, EnterWalksTheFieldsAndPressesButtonsF12ExecutesAnywhere) {
  using C = EnConditionControl;
  using A = EnKeyAction;
  constexpr auto kEnter = EnConditionKey::Enter;
  constexpr auto kF12 = EnConditionKey::F12;
  constexpr auto kOther = EnConditionKey::Other;
  const KeyCase cases[] = {
      {kEnter, false, C::StartMonth, true, A::PutBackEndMonth},
      {kEnter, false, C::StartMonth, false, A::PutBackEndMonth},
      {kEnter, false, C::EndMonth, true, A::PutBackOutputPath},
      {kEnter, false, C::EndMonth, false, A::FocusExecute},  // the host fixed the path
      {kEnter, false, C::OutputPath, true, A::FocusBrowse},
      {kEnter, false, C::OutputPath, false, A::FocusExecute},
      {kEnter, false, C::Browse, true, A::Browse},
      {kEnter, false, C::Execute, true, A::Execute},
      {kEnter, false, C::Other, true, A::PassOn},  // a statement button: the dialog manager's
      {kF12, false, C::StartMonth, true, A::Execute},
      {kF12, false, C::Other, false, A::Execute},
      {kOther, false, C::Execute, true, A::PassOn},  // Esc, Tab and the rest
      {kEnter, true, C::StartMonth, true, A::PassOn},
      {kF12, true, C::Execute, true, A::PassOn},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(c.expected, DecideConditionKey(c.key, c.modifierHeld, c.focus, c.browseEnabled))
        << static_cast<int>(c.key) << " " << c.modifierHeld << " " << static_cast<int>(c.focus) << " "
        << c.browseEnabled;
  }
}

}  // namespace
