#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ClStandinModel.h"
#include "ExportInputBuilder.h"
#include "MemoryOutputFile.h"
#include "RecordingProgress.h"
#include "conditions/ConditionRules.h"
#include "export/ClExportJob.h"
#include "platform/StDATAINFO.h"
#include "platform/StSHOHIZEIINFO.h"

namespace {

using nlohmann::json;

// One cash account of 10 units in month 1 (amount set 0) or 11 units (amount set 1, with tax).
json Book(const json& saved, const json& faults) {
  json debit0 = json::array({"0", "10"});
  json debit1 = json::array({"0", "11"});
  json cash = {{"code", 111}, {"name", u8"現金"}, {"side", "debit"}, {"nature", "0x80880001"},
               {"set0", {{"debit", debit0}}}, {"set1", {{"debit", debit1}}}};
  json data = {{"id", "D012"}, {"number", 12}, {"company", u8"試験"}, {"fiscalStart", 20240401},
               {"fiscalEnd", 20250331}, {"accounts", json::array({cash})}, {"saved", saved}, {"faults", faults}};
  return {{"currentUser", "u1"},
          {"users", json::array({{{"id", "u1"}, {"selectNo2", 12}}})},
          {"dataSets", json::array({data})}};
}

const json kNotesWanted = {{"statement", "Note=1"},
                           {"notesSettings", "InputMode=1\r\n[Note_01]\r\nDisp=1\r\n"},
                           {"notesText", "<ID>1000010</ID>\r\n\r\n\r\n<Disp>1</Disp>\r\n<Value>\r\n<Line>x</Line>\r\n"}};

struct ExportCase {
  const char* name;
  json saved;
  json faults;
  bool taxIncluded;
  bool failClose;
  bool result;
  bool fileCreated;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

TEST(ExportJobTest, OneExportFromTheAcceptedConditionsToTheClosedFile) {
  const ExportCase cases[] = {
      {"written", json::object(), json::object(), false, false, true, true,
       {"\t\t<FUNCTIONID>-5</FUNCTIONID>\r\n", "<Item Label=\"現金\">10</Item>", "\t\t\t<Select>2</Select>\r\n",
        "</REPORT>\r\n"},
       {"ListNotesNonConsolidated"}},
      {"amounts with tax", json::object(), json::object(), true, false, true, true,
       {"<Item Label=\"現金\">11</Item>"}, {}},
      {"notes asked for by the saved settings", kNotesWanted, json::object(), false, false, true, true,
       {"\t\t\t<NotesGoingConcernAssumption>\r\n\t\t\t\t<Line>x</Line>\r\n"}, {}},
      {"notes asked for but never entered", {{"statement", "Note=1"},
                                              {"notesSettings", "InputMode=0\r\n[Note_01]\r\nDisp=1\r\n"},
                                              {"notesText", kNotesWanted["notesText"]}},
       json::object(), false, false, true, true, {"</REPORT>\r\n"}, {"ListNotesNonConsolidated", "<Line>x</Line>"}},
      {"notes entered but not asked for", {{"statement", "Note=0"},
                                           {"notesSettings", kNotesWanted["notesSettings"]},
                                           {"notesText", kNotesWanted["notesText"]}},
       json::object(), false, false, true, true, {"</REPORT>\r\n"}, {"ListNotesNonConsolidated", "<Line>x</Line>"}},
      {"a failed aggregation creates no file", json::object(), {{"moveNextFailAt", 0}}, false, false, false, false, {},
       {}},
      {"a file that cannot be closed", json::object(), json::object(), false, true, false, true, {"</REPORT>\r\n"}, {}},
  };
  for (const ExportCase& c : cases) {
    ClStandinModel::Instance().LoadFromText(Book(c.saved, c.faults).dump());
    ASSERT_TRUE(ClStandinModel::Instance().IsLoaded()) << c.name;
    StDATAINFO data;
    std::memset(&data, 0, sizeof(data));
    std::strcpy(data.szCompanyName, "試験");
    data.lStartDate = 20240401;
    data.lEndDate = 20250331;
    StSHOHIZEIINFO tax;
    std::memset(&tax, 0, sizeof(tax));
    tax.cTaxFlag = c.taxIncluded ? 1 : 0;

    const ExportInput input = BuildExportInput(data, &tax, {4, 3, 2, "C:\\out\\決算書.xml"}, -5, "ed");
    MemoryOutputFile file;
    file.failClose = c.failClose;
    RecordingProgress progress;
    ExportTargets targets;
    targets.file = &file;
    targets.progress = &progress;

    EXPECT_EQ(c.result, ClExportJob::Run(input, targets)) << c.name;
    EXPECT_FALSE(file.IsOpen()) << c.name;
    if (c.fileCreated) {
      EXPECT_EQ("C:\\out\\決算書.xml", file.path) << c.name;
      EXPECT_EQ(1, file.closes) << c.name;
      EXPECT_EQ(StepCall(EnRunPhase::AggregationEntered), progress.calls.front())
          << c.name << ": the aggregation moves the first half";
      EXPECT_NE(progress.calls.end(),
                std::find(progress.calls.begin(), progress.calls.end(), StepCall(EnRunPhase::DataWritten)))
          << c.name << ": the report the second";
    } else {
      EXPECT_TRUE(file.path.empty()) << c.name;
      EXPECT_TRUE(file.requests.empty()) << c.name;
    }
    for (const std::string& text : c.present) EXPECT_NE(std::string::npos, file.bytes.find(text)) << c.name << ": " << text;
    for (const std::string& text : c.absent) EXPECT_EQ(std::string::npos, file.bytes.find(text)) << c.name << ": " << text;
  }
  ClStandinModel::Instance().Reset();
}

// The dialog's month check places the months; the job sums what it is given and works nothing
// out again from the labels. The cash comes in the fiscal year's seventh month.
TEST(ExportJobTest, MonthsAreSummedAsPlaced) {
  json book = Book(json::object(), json::object());
  json& cash = book["dataSets"][0]["accounts"][0];
  cash["set0"]["debit"] = json::array({"0", "0", "0", "0", "0", "0", "0", "10"});
  cash["set1"]["debit"] = cash["set0"]["debit"];
  ClStandinModel::Instance().LoadFromText(book.dump());
  ASSERT_TRUE(ClStandinModel::Instance().IsLoaded());
  StDATAINFO data;
  std::memset(&data, 0, sizeof(data));
  data.lStartDate = 20240401;
  data.lEndDate = 20250331;
  // The labels say the whole year; only the places decide what is summed.
  const ExportInput input = BuildExportInput(data, nullptr, {4, 3, 1, "a.xml"}, 3, "ed");

  const std::string cashLine = "<Item Label=\"現金\">10</Item>";
  const struct {
    const char* name;
    MonthPlaces places;
    bool cashShown;
  } cases[] = {
      {"the whole year", {1, 12, true}, true},
      {"the first half only", {1, 6, false}, false},
      {"from the seventh month", {7, 12, true}, true},
  };
  for (const auto& c : cases) {
    MemoryOutputFile file;
    ExportTargets targets;
    targets.file = &file;
    ASSERT_TRUE(ClExportJob::Run(input, c.places, targets)) << c.name;
    EXPECT_EQ(c.cashShown, file.bytes.find(cashLine) != std::string::npos) << c.name;
  }
  // A caller with labels only gets the places the month check would give.
  MemoryOutputFile fromLabels;
  MemoryOutputFile placed;
  ExportTargets labelTargets;
  labelTargets.file = &fromLabels;
  ExportTargets placedTargets;
  placedTargets.file = &placed;
  ASSERT_TRUE(ClExportJob::Run(input, labelTargets));
  ASSERT_TRUE(ClExportJob::Run(input, CheckConditionMonths(input.year, 0, 4, 3).places, placedTargets));
  EXPECT_EQ(placed.bytes, fromLabels.bytes);
  // Labels outside the year have no places: nothing is summed and no file is made.
  ExportInput outside = input;
  outside.accepted.startMonth = 13;
  MemoryOutputFile none;
  ExportTargets noneTargets;
  noneTargets.file = &none;
  EXPECT_FALSE(ClExportJob::Run(outside, noneTargets));
  EXPECT_TRUE(none.requests.empty());
  ClStandinModel::Instance().Reset();
}

// The bars' calls of a whole export, in their order: the sweeps between the steps (recorded
// from the export as it was before the layout went into one table), and each phase's step from
// the table. The dialog paints exactly these, so what the user sees depends on them.
TEST(ExportJobTest, AWholeExportMovesTheBarsThroughThePhasesInOrder) {
  ClStandinModel::Instance().LoadFromText(Book(kNotesWanted, json::object()).dump());
  ASSERT_TRUE(ClStandinModel::Instance().IsLoaded());
  StDATAINFO data;
  std::memset(&data, 0, sizeof(data));
  data.lStartDate = 20240401;
  data.lEndDate = 20250331;
  const ExportInput input = BuildExportInput(data, nullptr, {4, 3, 2, "a.xml"}, 3, "ed");
  MemoryOutputFile file;
  RecordingProgress progress;
  ExportTargets targets;
  targets.file = &file;
  targets.progress = &progress;
  ASSERT_TRUE(ClExportJob::Run(input, targets));

  const struct {
    int sweepsBefore;
    EnRunPhase phase;
  } steps[] = {
      {0, EnRunPhase::AggregationEntered},
      {0, EnRunPhase::SumObjectReady},
      {0, EnRunPhase::RecordCountKnown},
      {1, EnRunPhase::WalkFinished},   // the book's one account
      {7, EnRunPhase::SystemWritten},  // the root's start tag and the six SYSTEM leaves
      {5, EnRunPhase::BasicWritten},   // SYSTEM done, three BASIC leaves and PATTERN
      {1, EnRunPhase::DataWritten},    // BASIC done
  };
  constexpr int kSweepsAfterData = 1;
  std::vector<std::string> expected;
  for (const auto& step : steps) {
    expected.insert(expected.end(), step.sweepsBefore, "cycle");
    expected.push_back(StepCall(step.phase));
  }
  expected.insert(expected.end(), kSweepsAfterData, "cycle");
  EXPECT_EQ(expected, progress.calls);

  // Every phase steps once, in the table's order.
  std::vector<std::string> phaseSteps;
  for (const std::string& call : progress.calls) {
    if (call != "cycle") phaseSteps.push_back(call);
  }
  std::vector<std::string> tableSteps;
  for (const PhaseRange& range : kRunPhases) tableSteps.push_back(StepCall(range.phase));
  EXPECT_EQ(tableSteps, phaseSteps);
  ClStandinModel::Instance().Reset();
}

}  // namespace
