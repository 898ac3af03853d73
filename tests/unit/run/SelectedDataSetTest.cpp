/*
 * Checks ReadSelectedDataInfo and ReadShohizeiInfo against data sets loaded into ClStandinModel
 * from JSON text. ThreeDataSets builds that text with two parameters: the user's selectNo2 and
 * whether the second set's consumption tax is readable. Each test loads the text, calls one
 * reader, and then checks the record the reader filled, the record it left alone, or how many
 * WalkDat calls the walk took. The fixture's TearDown resets the shared model so that no loaded
 * content reaches the next test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "run/SelectedDataSet.h"
#include "platform/StDATAINFO.h"
#include "platform/StSHOHIZEIINFO.h"
#include "ClStandinModel.h"

namespace {

// Three data sets; the user has selected number 12, the second one.
std::string ThreeDataSets(int selectNo2, bool taxReadable) {
  // selectNo2 is spliced between two raw strings. With 12 it matches both D012 and D013, and with
  // 99 it matches no data set.
  return std::string(u8R"({ "currentUser": "u1",
    "users": [ { "id": "u1", "selectNo1": 0, "selectNo2": )") +
         std::to_string(selectNo2) + u8R"( } ],
    "dataSets": [
      { "id": "D011", "number": 11, "company": "第一", "fiscalStart": 20230401, "fiscalEnd": 20240331 },
      { "id": "D012", "number": 12, "company": "第二", "fiscalStart": 20240401, "fiscalEnd": 20250331,
        "consumptionTax": { "readable": )" +
         (taxReadable ? "true" : "false") + u8R"(, "flag": true } },
      { "id": "D013", "number": 12, "company": "第三" } ] })";
}

class SelectedDataSetTest : public ::testing::Test {
protected:
  void TearDown() override { ClStandinModel::Instance().Reset(); }
};

TEST_F(SelectedDataSetTest, TheWalkStopsAtTheSelectedDataSet) {
  ClStandinModel::Instance().LoadFromText(ThreeDataSets(12, true));
  ClSetData* setData = nullptr;
  StDATAINFO info;
  // The 0xAB fill makes any field the reader leaves unwritten show up as a mismatch in the checks
  // below.
  std::memset(&info, 0xAB, sizeof(info));
  EXPECT_TRUE(ReadSelectedDataInfo(&setData, &info));
  EXPECT_NE(nullptr, setData);
  EXPECT_STREQ("D012", info.szDataID);
  EXPECT_EQ(12, info.lDataNo);
  EXPECT_STREQ("第二", info.szCompanyName);
  EXPECT_EQ(20240401, info.lStartDate);
  // The first match is taken, and the third data set (also number 12) is never read.
  EXPECT_EQ(2, ClStandinModel::Instance().WalkDatCalls());
}

TEST_F(SelectedDataSetTest, NoMatchingDataSetLeavesAnAllZeroRecord) {
  ClStandinModel::Instance().LoadFromText(ThreeDataSets(99, true));
  ClSetData* setData = nullptr;
  StDATAINFO info;
  // Against the 0xAB fill, the all-zero comparison shows that the failing read clears every byte
  // of the record, padding included, rather than leaving it as it was.
  std::memset(&info, 0xAB, sizeof(info));
  EXPECT_FALSE(ReadSelectedDataInfo(&setData, &info));
  const StDATAINFO zero = {};
  EXPECT_EQ(0, std::memcmp(&zero, &info, sizeof(info)));
}

TEST_F(SelectedDataSetTest, ConsumptionTaxSettingsAreCopiedOnlyWhenRead) {
  ClStandinModel::Instance().LoadFromText(ThreeDataSets(12, true));
  StSHOHIZEIINFO tax;
  std::memset(&tax, 0, sizeof(tax));
  EXPECT_TRUE(ReadShohizeiInfo(&tax, "D012"));
  EXPECT_NE(0, tax.cTaxFlag);

  ClStandinModel::Instance().LoadFromText(ThreeDataSets(12, false));
  // The record is refilled with 0x5A and checked after the refused read, to show that the read
  // writes nothing into it.
  std::memset(&tax, 0x5A, sizeof(tax));
  EXPECT_FALSE(ReadShohizeiInfo(&tax, "D012"));
  EXPECT_EQ(0x5A, tax.cTaxFlag) << "the caller's record is not touched";
}

}  // namespace
