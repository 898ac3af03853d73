/*
 * Tests the ClRuleKamoku account iterator over data sets loaded into the model. The sequence is
 * MoveReady with a find record, then GetSumCount and SetMovePos, then MoveNext until it answers
 * kMoveNextEnd, then MoveFinish. ReadyRule performs the attach, data ID and MoveReady steps most
 * tests need, and RulePtr deletes through RuleDeleter. Further tests check that names are cut on
 * whole characters, that a data set's faults object changes each call's answer, that a data set
 * can make construction yield null, and that an unknown data ID or a null record is refused.
 */
#include "platform/ClRuleKamoku.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "ClStandinModel.h"
#include "StandinAnswer.h"
#include "StandinTestSupport.h"
#include "platform/ClDataMgr.h"
#include "platform/ClLinkMgr.h"
#include "platform/StFINDINFO.h"
#include "platform/StKAMOKUSUMINFO.h"

namespace {

// Rule objects are the program's: made with nothrow new, deleted through the base.
struct RuleDeleter {
  void operator()(ClRuleKamoku* rule) const { delete rule; }
};
using RulePtr = std::unique_ptr<ClRuleKamoku, RuleDeleter>;

RulePtr ReadyRule(const char* dataId) {
  RulePtr rule(new (std::nothrow) ClRuleKamoku());
  // A null rule is handed back as it is. The caller's ASSERT_TRUE then stops the test before any
  // call is made on it.
  if (!rule) return rule;
  rule->AttachSetMgr(ClDataMgr::Inst()->GetSetMgr());
  rule->SetCurDataID(dataId);
  rule->AttachOptLink(ClLinkMgr::Inst()->GetOptLink());
  StFINDINFO find{};
  find.aItem[0].lItem = kFindItemPeriod;
  find.aItem[0].sValue = 1;
  // EXPECT is used rather than ASSERT because gtest's fatal assertions cannot be used in a
  // function that returns a value. A failed MoveReady is reported, and the rule is still returned.
  EXPECT_EQ(rule->MoveReady(ClRuleKamoku::RuleKamokuSumType_Base, 0, 0, &find, nullptr, 0), 0);
  return rule;
}

TEST_F(StandinTest, MoveNextDeliversEveryAccountInOrder) {
  Load(kTwoDataSets);
  RulePtr rule = ReadyRule("D012");
  ASSERT_TRUE(rule);
  int32_t count = 0;
  ASSERT_EQ(rule->GetSumCount(&count), 0);
  // The count is of D012's accounts: three, as the three successful MoveNext calls below confirm.
  EXPECT_EQ(count, 3);
  ASSERT_EQ(rule->SetMovePos(0), 0);
  // The model keeps the find record given to MoveReady, so its first item can be checked here.
  ASSERT_TRUE(ClStandinModel::Instance().LastFindInfo().has_value());
  EXPECT_EQ(ClStandinModel::Instance().LastFindInfo()->aItem[0].lItem, kFindItemPeriod);

  StKAMOKUSUMINFO info;
  // The 0xAB fill shows which bytes MoveNext writes. The reserved bytes checked below must come
  // back as zero, not as the fill.
  std::memset(&info, 0xAB, sizeof(info));
  ASSERT_EQ(rule->MoveNext(&info), 0);
  EXPECT_EQ(info.lKamokuCode, 1110000);
  EXPECT_STREQ(info.szName, "現金");
  EXPECT_STREQ(info.szShortName, "げんきん");
  EXPECT_EQ(info.cKind, -3);
  EXPECT_EQ(info.cSide, 1);
  EXPECT_EQ(info.ulNature, 0x80880000u);
  // Amounts are in ten-thousandths, as ClStandinAmount parses them: 12000000000 is 1200000, and
  // 350005000 is 35000.5.
  EXPECT_EQ(info.llDebit0[0], 12000000000);
  EXPECT_EQ(info.llDebit0[1], 350005000);
  EXPECT_EQ(info.llDebit0[2], 0);
  // -1 here is -0.0001.
  EXPECT_EQ(info.llCredit0[1], -1);
  // set1 is given: its missing debit slots are zero, not set0's.
  EXPECT_EQ(info.llDebit1[0], 0);
  EXPECT_EQ(info.llCredit1[0], 70000);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.reserved0), sizeof(info.reserved0)),
            std::string(sizeof(info.reserved0), '\0'));

  ASSERT_EQ(rule->MoveNext(&info), 0);
  // 2147480000 lies just below the int32 maximum of 2147483647.
  EXPECT_EQ(info.lKamokuCode, 2147480000);
  EXPECT_EQ(info.cSide, 0);
  EXPECT_EQ(info.llCredit0[14], 150000);
  // set1 missing: it repeats set0.
  for (int slot = 0; slot < kPeriodSlots; ++slot) EXPECT_EQ(info.llCredit1[slot], info.llCredit0[slot]);

  ASSERT_EQ(rule->MoveNext(&info), 0);
  EXPECT_EQ(info.lKamokuCode, 0);
  // Once the end is reached, every further MoveNext keeps answering kMoveNextEnd.
  EXPECT_EQ(rule->MoveNext(&info), kMoveNextEnd);
  EXPECT_EQ(rule->MoveNext(&info), kMoveNextEnd);
  EXPECT_EQ(rule->MoveFinish(), 0);
}

TEST_F(StandinTest, NamesLongerThanTheirFieldsAreCutWhole) {
  std::string name;
  for (int i = 0; i < 30; ++i) name += u8"表";  // 60 bytes for a 57-byte field
  Load(u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1, "name": ")" + name +
       u8R"(", "altName": "x)" + name + u8R"("}]}]})");
  RulePtr rule = ReadyRule("D1");
  StKAMOKUSUMINFO info{};
  ASSERT_EQ(rule->MoveNext(&info), 0);
  // The 57-byte field takes 28 whole characters (56 bytes) plus the terminator. A 29th character
  // would need 58 bytes before the terminator, so it is dropped.
  EXPECT_EQ(std::strlen(info.szName), 56u);
  EXPECT_EQ(std::strlen(info.szShortName), 31u);  // "x" and 15 characters
}

// Expected answers for one faults object, where 0 means the call succeeded.
struct Fault {
  const char* faults;
  int32_t sumCount;       // answer of GetSumCount
  int32_t setMovePos;     // answer of SetMovePos
  int32_t failingRecord;  // -1: every record comes
  int32_t moveNextError;
};

TEST_F(StandinTest, FaultKnobsMakeTheIteratorFail) {
  const Fault cases[] = {
      {u8R"({})", 0, 0, -1, 0},
      {u8R"({"sumCountError": 7})", 7, 0, -1, 0},
      {u8R"({"setMovePosError": 8})", 0, 8, -1, 0},
      {u8R"({"moveNextFailAt": 0})", 0, 0, 0, 9},
      {u8R"({"moveNextFailAt": 1, "moveNextError": 12})", 0, 0, 1, 12},
  };
  for (const Fault& c : cases) {
    // The data set has two accounts, so with no fault set both MoveNext calls answer 0.
    Load(u8R"({"dataSets": [{"id": "D1", "number": 1, "accounts": [{"code": 1}, {"code": 2}],
               "faults": )" + std::string(c.faults) + "}]}");
    RulePtr rule = ReadyRule("D1");
    ASSERT_TRUE(rule);
    int32_t count = -1;
    EXPECT_EQ(rule->GetSumCount(&count), c.sumCount) << c.faults;
    EXPECT_EQ(rule->SetMovePos(0), c.setMovePos) << c.faults;
    StKAMOKUSUMINFO info{};
    for (int32_t record = 0; record < 2; ++record) {
      const int32_t answer = rule->MoveNext(&info);
      // moveNextFailAt names the zero-based record whose MoveNext fails. When moveNextError is not
      // given, the answer is 9, as the third case expects.
      EXPECT_EQ(answer, record == c.failingRecord ? c.moveNextError : 0) << c.faults << " record " << record;
      // The loop stops at the first failure, so no record after it is checked.
      if (answer != 0) break;
    }
  }
}

TEST_F(StandinTest, RuleObjectCannotBeMadeWhenTheDataSetSaysSo) {
  Load(u8R"({"currentUser": "u", "users": [{"id": "u", "selectNo2": 1}],
             "dataSets": [{"id": "D1", "number": 1, "faults": {"ruleCreateFails": true}}]})");
  // When the data set selected through selectNo2 carries ruleCreateFails, nothrow new yields null.
  // Reloading without that key lets construction succeed again.
  EXPECT_EQ(RulePtr(new (std::nothrow) ClRuleKamoku()), nullptr);
  Load(u8R"({"currentUser": "u", "users": [{"id": "u", "selectNo2": 1}],
             "dataSets": [{"id": "D1", "number": 1}]})");
  EXPECT_NE(RulePtr(new (std::nothrow) ClRuleKamoku()), nullptr);
}

TEST_F(StandinTest, UnknownDataSetAndNullRecordsAreRefused) {
  Load(kTwoDataSets);
  RulePtr rule(new (std::nothrow) ClRuleKamoku());
  // D999 is not an ID in kTwoDataSets, so every call below fails and count keeps its -1.
  rule->SetCurDataID("D999");
  StFINDINFO find{};
  EXPECT_NE(rule->MoveReady(1, 0, 0, &find, nullptr, 0), 0);
  int32_t count = -1;
  EXPECT_NE(rule->GetSumCount(&count), 0);
  EXPECT_EQ(count, -1);
  StKAMOKUSUMINFO info{};
  EXPECT_NE(rule->MoveNext(&info), 0);
  rule->SetCurDataID("D012");
  // Even with a known data ID, a null find record is refused, and so is a null output record.
  EXPECT_NE(rule->MoveReady(1, 0, 0, nullptr, nullptr, 0), 0);
  EXPECT_NE(rule->MoveNext(nullptr), 0);
}

}  // namespace
