/*
 * Tests how ClStandinModel loads its JSON content, and how the library objects behave when that
 * load fails. Each malformed case must leave the model unloaded, with a null Content and a
 * FailureReason that names the path to the bad key. Long bad values are shortened in the reason,
 * missing optional keys take defaults, and every call on an unloaded model fails without touching
 * its outputs. The last test has the first library call after Reset load the file named by
 * ClStandinModel::kPathVariable, and checks both the warning box and Initiate's answer.
 */
#include "ClStandinModel.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "StandinAnswer.h"
#include "StandinTestSupport.h"
#include "platform/ClAccConnect.h"
#include "platform/ClAccPeriod.h"
#include "platform/ClDataMgr.h"
#include "platform/ClSetData.h"
#include "platform/ClSysUser.h"
#include "platform/StDATAINFO.h"

namespace {

struct BadFile {
  const char* json;
  const char* reasonPart;  // a part of the reason that points at the fault
};

TEST_F(StandinTest, MalformedContentIsNotLoadedAndSaysWhy) {
  // Reasons are matched as substrings, so some cases give only the end of the key path. The lone
  // 0xFF byte is not valid UTF-8 and is reported as not JSON. 922337203685478 is one above the
  // largest whole part an amount can hold, 922337203685477.
  const BadFile cases[] = {
      {u8"{ not json", u8"not JSON"},
      {"{\"packageName\": \"\xff\"}", u8"not JSON"},
      {u8"[1, 2]", u8"(top level): expected an object"},
      {u8R"({"packageName": 5})", u8"packageName: expected a string"},
      {u8R"({"link": {"initiate": "0"}})", u8"link.initiate: expected an integer"},
      {u8R"({"link": {"initiate": 1.5}})", u8"link.initiate: expected an integer"},
      {u8R"({"link": {"expSysLink": 2147483648}})", u8"link.expSysLink: integer out of range"},
      {u8R"({"users": {}})", u8"users: expected an array"},
      {u8R"({"users": [{"selectNo2": 12}]})", u8"users[0]: the key \"id\" is required"},
      {u8R"({"dataSets": [{"id": "D1"}]})", u8"dataSets[0]: the key \"number\" is required"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "companiesAct": 1}]})",
       u8"dataSets[0].companiesAct: expected true or false"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "introMonth": 40000}]})",
       u8"dataSets[0].introMonth: integer out of range"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "closingDay": 32}]})",
       u8"dataSets[0].closingDay: integer out of range 1..31"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"name": "x"}]}]})",
       u8"dataSets[0].accounts[0]: the key \"code\" is required"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 214749}]}]})",
       u8"dataSets[0].accounts[0].code: integer out of range"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "kind": 128}]}]})",
       u8"dataSets[0].accounts[0].kind: integer out of range"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "side": "left"}]}]})",
       u8"dataSets[0].accounts[0].side: expected \"debit\" or \"credit\""},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "nature": "0xZZ"}]}]})",
       u8"dataSets[0].accounts[0].nature: nature \"0xZZ\" is not 0x"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "nature": "0x123456789"}]}]})",
       u8"accounts[0].nature"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "nature": "80880000"}]}]})",
       u8"accounts[0].nature"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "set0": {"debit": ["1", "1.23456"]}}]}]})",
       u8"dataSets[0].accounts[0].set0.debit[1]: \"1.23456\" is not an amount"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "set1": {"credit": ["12a"]}}]}]})",
       u8"dataSets[0].accounts[0].set1.credit[0]: \"12a\" is not an amount"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "set0": {"debit": ["922337203685478"]}}]}]})",
       u8"set0.debit[0]: \"922337203685478\" is not an amount"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "set0": {"debit": [5]}}]}]})",
       u8"set0.debit[0]: expected an amount string"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "set0": {"debit":
          ["0","0","0","0","0","0","0","0","0","0","0","0","0","0","0","0"]}}]}]})",
       u8"set0.debit: more than 15 period slots"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "faults": {"moveNextError": 0}}]})",
       u8"faults.moveNextError: a failure answer cannot be 0"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "latency": {"moveNextMs": 1001}}]})",
       u8"dataSets[0].latency.moveNextMs: integer out of range 0..1000"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "latency": 5}]})", u8"dataSets[0].latency: expected an object"},
      {u8R"({"dataSets": [{"id": "D1", "number": 1, "saved": {"statement": null}}]})",
       u8"saved.statement: expected a string"},
  };
  // Every case reloads the one model instance. Each failed load must therefore leave Content null,
  // whatever an earlier load held.
  for (const BadFile& c : cases) {
    ClStandinModel& model = ClStandinModel::Instance();
    model.LoadFromText(c.json);
    EXPECT_FALSE(model.IsLoaded()) << c.json;
    EXPECT_NE(model.FailureReason().find(c.reasonPart), std::string::npos)
        << "reason: " << model.FailureReason() << "\nexpected part: " << c.reasonPart;
    EXPECT_EQ(model.Content(), nullptr);
  }
}

TEST_F(StandinTest, LongBadValuesAreQuotedShortInTheReason) {
  // Quoting the 100000-digit value in full would make a reason of over 100000 bytes, but the check
  // allows fewer than 200.
  const std::string longAmount(100000, '9');
  ClStandinModel& model = ClStandinModel::Instance();
  model.LoadFromText(u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "set0": {"debit": [")" +
                     longAmount + u8R"("]}}]}]})");
  EXPECT_FALSE(model.IsLoaded());
  EXPECT_LT(model.FailureReason().size(), 200u) << model.FailureReason();
}

TEST_F(StandinTest, MissingOptionalKeysTakeTheirDefaults) {
  Load(u8R"({"currentUser": "u1", "users": [{"id": "u1", "selectNo2": 7}],
             "dataSets": [{"id": "D7", "number": 7, "accounts": [{"code": 5}]}]})");
  // Content exposes the parsed values, with defaults filled in for every key this JSON leaves out.
  const ClStandinContent* content = ClStandinModel::Instance().Content();
  ASSERT_NE(content, nullptr);
  // This default package name is also what DispMsg puts in place of the token in the trace test.
  EXPECT_EQ(content->packageName, "Kivora");
  EXPECT_EQ(content->linkInitiate, 0);
  EXPECT_EQ(content->linkExpSysLink, 0);
  EXPECT_EQ(content->outputFolder, "");
  EXPECT_EQ(content->trace, "");
  EXPECT_EQ(content->users[0].selectNo1, 0);
  const ClStandinContent::DataSet& dataSet = content->dataSets[0];
  EXPECT_EQ(dataSet.company, "");
  // An absent closingDay has no value at all, which keeps it apart from every day 1 to 31.
  EXPECT_FALSE(dataSet.closingDay.has_value());
  EXPECT_FALSE(dataSet.companiesAct);
  // taxReadable defaults to true, while the tax flag defaults to false.
  EXPECT_TRUE(dataSet.taxReadable);
  EXPECT_FALSE(dataSet.taxFlag);
  EXPECT_FALSE(dataSet.statement.has_value());
  EXPECT_FALSE(dataSet.faults.moveNextFailAt.has_value());
  // moveNextError defaults to kAnswerMoveNextFault, the 9 that MoveNext answers when only
  // moveNextFailAt is given.
  EXPECT_EQ(dataSet.faults.moveNextError, standin::kAnswerMoveNextFault);
  EXPECT_EQ(dataSet.latency.moveNextMs, 0);
  const ClStandinContent::Account& account = dataSet.accounts[0];
  EXPECT_EQ(account.kind, 0);
  // An account with no side is a credit account, so debitSide is false.
  EXPECT_FALSE(account.debitSide);
  EXPECT_EQ(account.nature, 0u);
  for (int slot = 0; slot < kPeriodSlots; ++slot) {
    EXPECT_EQ(account.set0.debit[static_cast<std::size_t>(slot)], 0);
    EXPECT_EQ(account.set1.credit[static_cast<std::size_t>(slot)], 0);
  }
  // An empty file is a data manager without data sets, not an error.
  Load(u8"{}");
  StDATAINFO info{};
  // With no data sets, asking for the selected data set answers kAnswerNotFound, not a load
  // failure.
  EXPECT_EQ(static_cast<ClSetData*>(ClDataMgr::Inst()->GetSetObject(kSetKindData, 1))->GetSelectedInfo(&info),
            standin::kAnswerNotFound);
}

TEST_F(StandinTest, EveryCallOfAnUnloadedModelFails) {
  // "garbage" is not JSON, so the model stays unloaded and every call below must answer nonzero.
  ClStandinModel::Instance().LoadFromText(u8"garbage");
  ClAccConnect* connect = ClAccConnect::Inst();
  EXPECT_NE(connect->Initiate(), 0);
  EXPECT_NE(connect->ExpSysLink(), 0);
  EXPECT_NE(connect->DispMsg(nullptr, "x", "y", 0), 0);
  char user[ClSysUser::kUserIdBytes] = "unchanged";
  EXPECT_NE(ClDataMgr::Inst()->GetSysUserObject()->GetCurUserID(user), 0);
  // The user buffer keeps its old text, and month keeps its 4 below: the failing calls write
  // nothing.
  EXPECT_STREQ(user, "unchanged");
  auto* setData = static_cast<ClSetData*>(ClDataMgr::Inst()->GetSetObject(kSetKindData, 1));
  int32_t cursor = 0;
  EXPECT_NE(setData->GetDatCursor(&cursor), 0);
  StDATAINFO info{};
  EXPECT_NE(setData->WalkDat(&info, cursor), 0);
  EXPECT_NE(setData->GetSelectedInfo(&info), 0);
  ClAccPeriod period;
  int16_t month = 4;
  EXPECT_NE(period.GetAMonthByDate(20240401, &month, 0), 0);
  EXPECT_EQ(month, 4);
}

// The program reads standin.json itself on its first library call; a broken file ends in a
// warning that names the file and the fault, and a failing Initiate.
TEST_F(StandinTest, FirstCallLoadsTheDefaultFileAndInitiateReportsAFault) {
  TempFolder folder;
  const std::string file = folder.Write("standin.json", u8R"({"link": {"initiate": "zero"}})");
  // setenv's last argument of 1 replaces any earlier value. Reset then empties the model, so
  // Initiate below loads this file.
  ASSERT_EQ(setenv(ClStandinModel::kPathVariable, file.c_str(), 1), 0);
  ClStandinModel::Instance().Reset();

  ClAccConnect::Inst()->m_pszTitle = "決算書";
  // A string where an integer is required makes the load fail. Initiate then answers
  // kAnswerNotLoaded and shows a warning titled with m_pszTitle.
  EXPECT_EQ(ClAccConnect::Inst()->Initiate(), standin::kAnswerNotLoaded);
  const auto message = ClStandinMessageBox::Last();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->caption, u8"決算書");
  // 0x30 is the Win32 exclamation-icon message box style.
  EXPECT_EQ(message->style, 0x30u);
  EXPECT_NE(message->text.find(file), std::string::npos) << message->text;
  EXPECT_NE(message->text.find(u8"link.initiate: expected an integer"), std::string::npos) << message->text;

  folder.Write("standin.json", u8R"({"link": {"initiate": 0, "expSysLink": 1}})");
  ClStandinModel::Instance().Reset();
  // The file was rewritten with good content and the model reset, and ClearLast drops the earlier
  // warning. If a message box appeared now, it would have come from this load.
  ClStandinMessageBox::ClearLast();
  EXPECT_EQ(ClAccConnect::Inst()->Initiate(), 0);
  EXPECT_EQ(ClAccConnect::Inst()->ExpSysLink(), 1);
  EXPECT_FALSE(ClStandinMessageBox::Last().has_value());

  // absent.json is never written, so the load fails and the warning text says the file is missing.
  ASSERT_EQ(setenv(ClStandinModel::kPathVariable, (folder.Path() + "absent.json").c_str(), 1), 0);
  ClStandinModel::Instance().Reset();
  EXPECT_NE(ClAccConnect::Inst()->Initiate(), 0);
  ASSERT_TRUE(ClStandinMessageBox::Last().has_value());
  EXPECT_NE(ClStandinMessageBox::Last()->text.find(u8"missing"), std::string::npos);
  // Unsetting the variable and clearing the title keep this test's settings from reaching later
  // tests.
  unsetenv(ClStandinModel::kPathVariable);
  ClAccConnect::Inst()->m_pszTitle = nullptr;
}

}  // namespace
