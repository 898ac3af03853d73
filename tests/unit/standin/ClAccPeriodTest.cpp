#include "platform/ClAccPeriod.h"

#include <gtest/gtest.h>

#include <memory>

#include "StandinTestSupport.h"

namespace {

struct FiscalYear {
  int32_t start;
  int32_t end;
  int16_t closingDay;
  int16_t firstLabel;  // label of the accounting month that holds the first day
};

// The four calls the program makes to label the first month of a fiscal year.
TEST_F(StandinTest, FiscalYearsGetTheirClosingDayAndFirstLabel) {
  Load(u8"{}");
  const FiscalYear cases[] = {
      {20160401, 20170331, 31, 4},   // month-end closing
      {20160321, 20170320, 20, 4},   // 20th closing: March 21 opens the April month
      {20160101, 20161231, 31, 1},
      {20151221, 20161220, 20, 1},   // December 21 belongs to January
      {20150301, 20160229, 31, 3},   // leap February ends its month
      {20140301, 20150228, 31, 3},
      {20150329, 20160228, 28, 4},   // 2016-02-28 is not the last day of a leap February
  };
  for (const FiscalYear& c : cases) {
    auto period = std::make_unique<ClAccPeriod>();
    int16_t closingDay = 0;
    ASSERT_EQ(period->SetPeriod(c.start, c.end), 0);
    ASSERT_EQ(period->GetClosingDayByEndDate(c.end, 0, &closingDay), 0) << c.end;
    EXPECT_EQ(closingDay, c.closingDay) << c.end;
    ASSERT_EQ(period->SetClosingDay(closingDay), 0);
    auto month = static_cast<int16_t>(c.start % 10000 / 100);
    ASSERT_EQ(period->GetAMonthByDate(c.start, &month, 0), 0);
    EXPECT_EQ(month, c.firstLabel) << c.start;
  }
}

struct Labelled {
  int16_t closingDay;
  int32_t date;
  int16_t label;
};

TEST_F(StandinTest, DatesAreLabelledByTheMonthInWhichTheyClose) {
  const Labelled cases[] = {
      {31, 20161231, 12}, {31, 20160101, 1}, {31, 20160229, 2},
      {20, 20160320, 3},  {20, 20160321, 4}, {20, 20161220, 12}, {20, 20161221, 1},
      {25, 20160131, 2},  {28, 20160229, 3},
  };
  Load(u8"{}");
  for (const Labelled& c : cases) {
    ClAccPeriod period;
    ASSERT_EQ(period.SetClosingDay(c.closingDay), 0);
    auto month = static_cast<int16_t>(c.date % 10000 / 100);
    ASSERT_EQ(period.GetAMonthByDate(c.date, &month, 0), 0);
    EXPECT_EQ(month, c.label) << c.closingDay << " " << c.date;
  }
}

TEST_F(StandinTest, ImpossibleDatesAreRefusedAndLeaveTheOutput) {
  Load(u8"{}");
  ClAccPeriod period;
  for (const int32_t date : {0, -20160101, 20161301, 20160230, 20150229, 20160100}) {
    int16_t value = 77;
    EXPECT_NE(period.GetClosingDayByEndDate(date, 0, &value), 0) << date;
    EXPECT_NE(period.GetAMonthByDate(date, &value, 0), 0) << date;
    EXPECT_EQ(value, 77);
  }
  EXPECT_NE(period.SetClosingDay(0), 0);
  EXPECT_NE(period.SetClosingDay(32), 0);
}

// A data set may name a closing day its fiscal year's last day does not show.
TEST_F(StandinTest, SelectedDataSetNamesItsClosingDay) {
  Load(u8R"({"currentUser": "u", "users": [{"id": "u", "selectNo2": 1}],
             "dataSets": [{"id": "D1", "number": 1, "fiscalStart": 20160401, "fiscalEnd": 20170331, "closingDay": 25}]})");
  ClAccPeriod period;
  int16_t closingDay = 0;
  ASSERT_EQ(period.GetClosingDayByEndDate(20170331, 0, &closingDay), 0);
  EXPECT_EQ(closingDay, 25);
  ASSERT_EQ(period.GetClosingDayByEndDate(20180331, 0, &closingDay), 0);
  EXPECT_EQ(closingDay, 31);
}

}  // namespace
