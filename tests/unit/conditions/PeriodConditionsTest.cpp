#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "conditions/FiscalYear.h"
#include "conditions/PeriodConditions.h"
#include "EmptyAccountingApp.h"
#include "FiscalYearOfMonths.h"

namespace {

class PeriodConditionsTest : public EmptyAccountingApp {};

struct FiscalCase {
  int32_t start;
  int32_t end;
  int16_t first;
  int16_t last;
  bool crossing;
};

TEST_F(PeriodConditionsTest, FiscalMonthsFollowTheClosingDayRule) {
  const FiscalCase cases[] = {
      {20160401, 20170331, 4, 3, true},
      {20160101, 20161231, 1, 12, false},
      {20160701, 20170331, 7, 3, true},
      {20160401, 20160930, 4, 9, false},
      {20160321, 20170320, 4, 3, true},     // 20th closing: March 21 lies in the accounting month April
      {20161221, 20171220, 1, 12, false},   // December 21 lies in January under a 20th closing
      {20160601, 20160630, 6, 6, false},    // a fiscal year of one month
      {20161201, 20161231, 12, 12, false},
  };
  for (const FiscalCase& c : cases) {
    const FiscalYear year = GetFiscalMonths(c.start, c.end);
    EXPECT_EQ(c.start, year.startDate);
    EXPECT_EQ(c.end, year.endDate);
    EXPECT_EQ(c.first, year.firstMonth) << c.start;
    EXPECT_EQ(c.last, year.lastMonth) << c.start;
    EXPECT_EQ(c.crossing, year.crossing) << c.start;
  }
}

// Each month's place: a crossing year holds its first month to December, then January to its
// last month; a month outside the year, or no month at all, has none.
TEST(FiscalYearTest, EveryMonthHasOnePlaceOrNone) {
  const struct {
    int16_t first;
    int16_t last;
    std::vector<std::optional<int>> places;  // of the labels 0 to 13
  } cases[] = {
      {4, 3, {std::nullopt, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, std::nullopt}},
      {7, 3, {std::nullopt, 6, 7, 8, std::nullopt, std::nullopt, std::nullopt, 0, 1, 2, 3, 4, 5, std::nullopt}},
      {1, 12, {std::nullopt, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, std::nullopt}},
      {4, 9, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, 1, 2, 3, 4, 5, std::nullopt, std::nullopt,
              std::nullopt, std::nullopt}},
      {6, 6, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt,
              std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    const FiscalYear year = FiscalYearOfMonths(c.first, c.last);
    for (std::size_t month = 0; month < c.places.size(); ++month) {
      EXPECT_EQ(c.places[month], year.IndexOf(static_cast<int16_t>(month)))
          << c.first << "-" << c.last << ": month " << month;
    }
  }
}

struct IndexCase {
  int16_t first;
  int16_t last;
  int16_t start;
  int16_t end;
  int16_t startIndex;
  int16_t endIndex;
};

TEST(MonthIndexesTest, MonthIndexesArePositionsInTheFiscalYear) {
  const IndexCase cases[] = {
      {4, 3, 4, 3, 1, 12}, {4, 3, 4, 9, 1, 6},  {4, 3, 10, 2, 7, 11}, {4, 3, 1, 1, 10, 10},
      {1, 12, 1, 12, 1, 12}, {1, 12, 3, 6, 3, 6}, {7, 3, 7, 3, 1, 9},   {7, 3, 12, 2, 6, 8},
      {4, 9, 4, 9, 1, 6},
  };
  for (const IndexCase& c : cases) {
    const FiscalYear year = FiscalYearOfMonths(c.first, c.last);
    const std::optional<MonthPlaces> places = GetMonthIndexes(year, c.start, c.end);
    ASSERT_TRUE(places.has_value()) << c.start << "-" << c.end;
    EXPECT_EQ(c.startIndex, places->startIndex) << c.start << "-" << c.end;
    EXPECT_EQ(c.endIndex, places->endIndex) << c.start << "-" << c.end;
    EXPECT_EQ(c.end == c.last, places->endsWithYear) << c.start << "-" << c.end;
  }
  // Months outside the year have no places.
  EXPECT_FALSE(GetMonthIndexes(FiscalYearOfMonths(7, 3), 5, 3).has_value());
  EXPECT_FALSE(GetMonthIndexes(FiscalYearOfMonths(4, 9), 4, 10).has_value());
  EXPECT_FALSE(GetMonthIndexes(FiscalYearOfMonths(4, 3), 0, 3).has_value());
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
      {4, 3, 4, 3, kOk},
      {4, 3, 10, 2, kOk},
      {4, 3, 3, 3, kOk},
      {4, 3, 2, 10, kEnd},  // second part, then a first-part month
      {4, 3, 5, 4, kEnd},   // first part, end before the start
      {4, 3, 3, 4, kEnd},
      {4, 3, 3, 1, kEnd},   // second part, end before the start
      {4, 3, 0, 3, kStart},  // an empty field counts as 0
      {4, 3, 13, 3, kStart},
      {4, 3, 4, 0, kEnd},
      {4, 3, 4, 13, kEnd},
      {4, 3, 0, 13, kStart},
      // July to March: nine months, crossing.
      {7, 3, 7, 3, kOk},
      {7, 3, 12, 2, kOk},
      {7, 3, 5, 3, kStart},  // start outside the year
      {7, 3, 8, 5, kStart},  // first part, end outside the year
      {7, 3, 2, 5, kEnd},    // second part, end outside the year
      {7, 3, 9, 8, kEnd},    // first part, end before the start
      {7, 3, 2, 9, kEnd},    // second part, end in the first part
      // January to December, one calendar year.
      {1, 12, 1, 12, kOk},
      {1, 12, 6, 6, kOk},
      {1, 12, 6, 3, kStart},
      {1, 12, 12, 1, kStart},
      // April to September, one calendar year.
      {4, 9, 10, 12, kStart},
      {4, 9, 4, 10, kStart},
      // The first month with an end outside the year: the start is the field to fix.
      {7, 3, 7, 5, kStart},
      {7, 3, 6, 6, kStart},
      // A fiscal year of one month.
      {6, 6, 6, 6, kOk},
      {6, 6, 6, 7, kStart},
      {6, 6, 5, 6, kStart},
      {6, 6, 7, 7, kStart},
      {12, 12, 12, 12, kOk},
      {12, 12, 12, 1, kStart},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(c.expected, CheckMonthRange(FiscalYearOfMonths(c.first, c.last), c.start, c.end))
        << c.first << "-" << c.last << ": " << c.start << " to " << c.end;
  }
}

}  // namespace
