#include <gtest/gtest.h>

#include "conditions/FiscalYear.h"
#include "conditions/PeriodConditions.h"
#include "EmptyAccountingApp.h"

namespace {

class PeriodConditionsTest : public EmptyAccountingApp {};

struct FiscalCase {
  int32_t start;
  int32_t end;
  int16_t first;
  int16_t last;
};

TEST_F(PeriodConditionsTest, FiscalMonthsFollowTheClosingDayRule) {
  const FiscalCase cases[] = {
      {20160401, 20170331, 4, 103},
      {20160101, 20161231, 1, 12},
      {20160701, 20170331, 7, 103},
      {20160401, 20160930, 4, 9},
      {20160321, 20170320, 4, 103},  // 20th closing: March 21 lies in the accounting month April
      {20161221, 20171220, 1, 12},   // December 21 lies in January under a 20th closing
      {20160601, 20160630, 6, 6},    // a fiscal year of one month
      {20161201, 20161231, 12, 12},
  };
  for (const FiscalCase& c : cases) {
    int16_t first = 0;
    int16_t last = 0;
    GetFiscalMonths(c.start, c.end, &first, &last);
    EXPECT_EQ(c.first, first) << c.start;
    EXPECT_EQ(c.last, last) << c.start;
    // The fiscal year takes the library's marked label apart once.
    const FiscalYear year = MakeFiscalYear(c.start, c.end);
    EXPECT_EQ(c.first, year.firstMonth) << c.start;
    EXPECT_EQ(c.last % 100, year.lastMonth.month) << c.start;
    EXPECT_EQ(c.last > 100, year.lastMonth.crossing) << c.start;
  }
  int16_t onlyLast = 0;
  GetFiscalMonths(20160401, 20170331, nullptr, &onlyLast);
  EXPECT_EQ(103, onlyLast);
}

struct IndexCase {
  int16_t first;
  int16_t last;
  int16_t start;
  int16_t end;
  int16_t startIndex;
  int16_t endIndex;
};

TEST_F(PeriodConditionsTest, MonthIndexesArePositionsInTheFiscalYear) {
  const IndexCase cases[] = {
      {4, 103, 4, 3, 1, 12}, {4, 103, 4, 9, 1, 6},  {4, 103, 10, 2, 7, 11}, {4, 103, 1, 1, 10, 10},
      {1, 12, 1, 12, 1, 12}, {1, 12, 3, 6, 3, 6},   {7, 103, 7, 3, 1, 9},   {7, 103, 12, 2, 6, 8},
      {4, 9, 4, 9, 1, 6},
  };
  for (const IndexCase& c : cases) {
    int16_t startIndex = -1;
    int16_t endIndex = -1;
    GetMonthIndexes(c.first, SplitCrossingMark(c.last), c.start, c.end, &startIndex, &endIndex);
    EXPECT_EQ(c.startIndex, startIndex) << c.start << "-" << c.end;
    EXPECT_EQ(c.endIndex, endIndex) << c.start << "-" << c.end;
  }
  int16_t untouched = 77;
  GetMonthIndexes(4, SplitCrossingMark(103), 4, 3, &untouched, nullptr);
  EXPECT_EQ(77, untouched);
}

struct RangeCase {
  int16_t first;
  int16_t last;
  int16_t start;
  int16_t end;
  EnMonthCheck expected;
};

TEST(MonthRangeTest, RangesOutsideTheYearOrReversedPointAtTheFieldToFix) {
  constexpr auto kOk = EnMonthCheck::Accepted;
  constexpr auto kStart = EnMonthCheck::FocusStart;
  constexpr auto kEnd = EnMonthCheck::FocusEnd;
  const RangeCase cases[] = {
      // April to March, crossing into the next year.
      {4, 103, 4, 3, kOk},
      {4, 103, 10, 2, kOk},
      {4, 103, 3, 3, kOk},
      {4, 103, 2, 10, kEnd},  // second part, then a first-part month
      {4, 103, 5, 4, kEnd},   // first part, end before the start
      {4, 103, 3, 4, kEnd},
      {4, 103, 3, 1, kEnd},   // second part, end before the start
      {4, 103, 0, 3, kStart},  // an empty field counts as 0
      {4, 103, 13, 3, kStart},
      {4, 103, 4, 0, kEnd},
      {4, 103, 4, 13, kEnd},
      {4, 103, 0, 13, kStart},
      // July to March: nine months, crossing.
      {7, 103, 7, 3, kOk},
      {7, 103, 12, 2, kOk},
      {7, 103, 5, 3, kStart},  // start outside the year
      {7, 103, 8, 5, kStart},  // first part, end outside the year
      {7, 103, 2, 5, kEnd},    // second part, end outside the year
      {7, 103, 9, 8, kEnd},    // first part, end before the start
      {7, 103, 2, 9, kEnd},    // second part, end in the first part
      // January to December, one calendar year.
      {1, 12, 1, 12, kOk},
      {1, 12, 6, 6, kOk},
      {1, 12, 6, 3, kStart},
      {1, 12, 12, 1, kStart},
      // April to September, one calendar year.
      {4, 9, 10, 12, kStart},
      {4, 9, 4, 10, kStart},
      // The first month with an end outside the year: the start is the field to fix.
      {7, 103, 7, 5, kStart},
      {4, 103, 4, 0, kEnd},  // an empty end
      {7, 103, 6, 6, kStart},
      // A fiscal year of one month.
      {6, 6, 6, 6, kOk},
      {6, 6, 6, 7, kStart},
      {6, 6, 5, 6, kStart},
      {6, 6, 7, 7, kStart},
      {12, 12, 12, 12, kOk},
      {12, 12, 12, 1, kStart},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(c.expected, CheckMonthRange(c.first, SplitCrossingMark(c.last), c.start, c.end))
        << c.first << "-" << c.last << ": " << c.start << " to " << c.end;
  }
}

}  // namespace
