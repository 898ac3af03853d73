/*
 * Tests the path from a data set's fiscal year to the find conditions an export passes on.
 * GetFiscalMonths builds the year from start and end dates, GetMonthIndexes places the accepted
 * months in it, MakeAggregationPeriod adds the interim, closing and starting flags, and
 * BuildFindInfo writes these as StFINDINFO entries. The entries are checked field by field and
 * also as raw bytes, so the record's layout is pinned as well as its values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "EmptyAccountingApp.h"
#include "conditions/FiscalYear.h"
#include "conditions/ExportPeriod.h"
#include "conditions/PeriodConditions.h"
#include "platform/StFINDINFO.h"

namespace {

class ExportPeriodTest : public EmptyAccountingApp {};

// expected lists startIndex, endIndex, closingAdjustment, interimAdjustment and startsAtBeginning.
// With introMonth 3, a start at index 3 still counts as starting at the beginning, but a start at
// index 4 does not.
struct PeriodCase {
  const char* name;
  int32_t start;
  int32_t end;
  int32_t interim;
  int16_t introMonth;
  int16_t from;
  int16_t to;
  AggregationPeriod expected;
};

TEST_F(ExportPeriodTest, TheAcceptedMonthsArePlacedInTheFiscalYearOnce) {
  const PeriodCase cases[] = {
      {"whole crossing year", 20160401, 20170331, 0, 0, 4, 3, {1, 12, true, false, true}},
      {"interim's sixth month", 20160401, 20170331, 1, 0, 4, 9, {1, 6, false, true, true}},
      {"sixth month without an interim", 20160401, 20170331, 0, 0, 4, 9, {1, 6, false, false, true}},
      {"second part of a crossing year", 20160401, 20170331, 0, 0, 1, 2, {10, 11, false, false, false}},
      {"start up to the introduction month", 20160401, 20170331, 0, 3, 6, 8, {3, 5, false, false, true}},
      {"start after the introduction month", 20160401, 20170331, 0, 3, 7, 8, {4, 5, false, false, false}},
      {"half year closing with its interim", 20160401, 20160930, 1, 0, 4, 9, {1, 6, true, true, true}},
  };
  for (const PeriodCase& c : cases) {
    // The ASSERT stops this test before the dereference if a pair of months is not placed.
    const std::optional<MonthPlaces> places = GetMonthIndexes(GetFiscalMonths(c.start, c.end), c.from, c.to);
    ASSERT_TRUE(places.has_value()) << c.name;
    const AggregationPeriod period = MakeAggregationPeriod(*places, c.interim, c.introMonth);
    EXPECT_EQ(c.expected.startIndex, period.startIndex) << c.name;
    EXPECT_EQ(c.expected.endIndex, period.endIndex) << c.name;
    EXPECT_EQ(c.expected.closingAdjustment, period.closingAdjustment) << c.name;
    EXPECT_EQ(c.expected.interimAdjustment, period.interimAdjustment) << c.name;
    EXPECT_EQ(c.expected.startsAtBeginning, period.startsAtBeginning) << c.name;
  }
}

// One expected entry: compare, value, join.
struct Entry {
  int16_t compare;
  int16_t value;
  int16_t join;
};

// A fiscal year, whether the data set closes an interim, the accepted months, and the find
// conditions the export makes of them.
struct FindCase {
  int32_t start;
  int32_t end;
  int32_t interim;
  int16_t from;
  int16_t to;
  std::vector<Entry> entries;
};

// A pair that is not placed builds from default MonthPlaces rather than failing, and the
// introduction month is always 0 here.
StFINDINFO FindInfoOf(int32_t start, int32_t end, int32_t interim, int16_t from, int16_t to) {
  const std::optional<MonthPlaces> places = GetMonthIndexes(GetFiscalMonths(start, end), from, to);
  return BuildFindInfo(MakeAggregationPeriod(places.value_or(MonthPlaces{}), interim, 0));
}

// memcpy reads an unaligned value in host byte order, without casting a pointer into the byte
// array.
int16_t Read16(const unsigned char* bytes, std::size_t offset) {
  int16_t value = 0;
  std::memcpy(&value, bytes + offset, sizeof(value));
  return value;
}

int32_t Read32(const unsigned char* bytes, std::size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, bytes + offset, sizeof(value));
  return value;
}

TEST_F(ExportPeriodTest, FindInfoEntriesStandAtTheirByteOffsets) {
  // Entries run from the start index, joined by 1, to the end index, then to 15 only when an
  // interim set ends at index 6, then to 18 when the range ends with the year. The last entry's
  // join is 0.
  const FindCase cases[] = {
      {20160401, 20170331, 0, 4, 3, {{4, 1, 1}, {6, 12, 2}, {1, 18, 0}}},
      {20160401, 20170331, 1, 4, 9, {{4, 1, 1}, {6, 6, 2}, {1, 15, 0}}},
      {20160401, 20170331, 0, 4, 9, {{4, 1, 1}, {6, 6, 0}}},
      {20160401, 20170331, 0, 10, 2, {{4, 7, 1}, {6, 11, 0}}},
      {20160101, 20161231, 0, 1, 12, {{4, 1, 1}, {6, 12, 2}, {1, 18, 0}}},
      {20160401, 20160930, 1, 4, 9, {{4, 1, 1}, {6, 6, 2}, {1, 15, 2}, {1, 18, 0}}},
      // The interim adjustments belong to a range that ends in the sixth month, and only to it.
      {20160401, 20170331, 1, 4, 10, {{4, 1, 1}, {6, 7, 0}}},
      {20160401, 20170331, 1, 4, 3, {{4, 1, 1}, {6, 12, 2}, {1, 18, 0}}},
      {20160401, 20170331, 1, 5, 8, {{4, 2, 1}, {6, 5, 0}}},
  };
  // Each entry takes 34 bytes. At offsets 0, 6, 10, 18 and 30 from the entry's start stand the
  // item, the compare code, the value type, the value and the join.
  constexpr std::size_t kEntryBytes = 34;
  for (const FindCase& c : cases) {
    const StFINDINFO find = FindInfoOf(c.start, c.end, c.interim, c.from, c.to);
    unsigned char bytes[sizeof(StFINDINFO)];
    std::memcpy(bytes, &find, sizeof(bytes));
    std::vector<unsigned char> expected(sizeof(StFINDINFO), 0);
    for (std::size_t k = 0; k < c.entries.size(); ++k) {
      const std::size_t base = k * kEntryBytes;
      EXPECT_EQ(17, Read32(bytes, base)) << c.from << "-" << c.to << " entry " << k;
      EXPECT_EQ(c.entries[k].compare, Read16(bytes, base + 6)) << c.from << "-" << c.to << " entry " << k;
      EXPECT_EQ(2, Read16(bytes, base + 10)) << c.from << "-" << c.to << " entry " << k;
      EXPECT_EQ(c.entries[k].value, Read16(bytes, base + 18)) << c.from << "-" << c.to << " entry " << k;
      EXPECT_EQ(c.entries[k].join, Read16(bytes, base + 30)) << c.from << "-" << c.to << " entry " << k;
      // Rebuild the expected record byte by byte: nothing else may be written.
      const int32_t item = 17;
      std::memcpy(&expected[base], &item, 4);
      std::memcpy(&expected[base + 6], &c.entries[k].compare, 2);
      const int16_t valueType = 2;
      std::memcpy(&expected[base + 10], &valueType, 2);
      std::memcpy(&expected[base + 18], &c.entries[k].value, 2);
      std::memcpy(&expected[base + 30], &c.entries[k].join, 2);
    }
    // expected starts as all zeros, so every byte outside the listed fields, padding and unused
    // entries included, must be zero in the built record.
    EXPECT_EQ(expected, std::vector<unsigned char>(bytes, bytes + sizeof(bytes))) << c.from << "-" << c.to;
  }
  // The end index stands at byte 52 and the third entry's value at byte 86.
  const StFINDINFO find = FindInfoOf(20160401, 20170331, 0, 4, 3);
  unsigned char bytes[sizeof(StFINDINFO)];
  std::memcpy(bytes, &find, sizeof(bytes));
  // 52 is 34 + 18, the second entry's value. 86 is 2 × 34 + 18, the third entry's value.
  EXPECT_EQ(12, Read16(bytes, 52));
  EXPECT_EQ(18, Read16(bytes, 86));
}

// The find conditions straight from a period, with both adjustment periods: the interim's
// joins before the closing's, and only the last entry ends the chain.
TEST(FindInfoTest, AdjustmentPeriodsJoinTheRangeInTheirOrder) {
  AggregationPeriod period;
  period.startIndex = 2;
  period.endIndex = 5;
  period.interimAdjustment = true;
  period.closingAdjustment = true;
  // The period is built by hand here, without a fiscal year, so both adjustments are set together
  // even though no case above does so.
  const StFINDINFO find = BuildFindInfo(period);
  const Entry expected[] = {{4, 2, 1}, {6, 5, 2}, {1, 15, 2}, {1, 18, 0}};
  for (std::size_t k = 0; k < sizeof(expected) / sizeof(expected[0]); ++k) {
    // Unary plus promotes each field to int, so gtest prints a failing value as a number instead
    // of a character.
    EXPECT_EQ(17, +find.aItem[k].lItem) << k;
    EXPECT_EQ(expected[k].compare, +find.aItem[k].sCompare) << k;
    EXPECT_EQ(2, +find.aItem[k].sValueType) << k;
    EXPECT_EQ(expected[k].value, +find.aItem[k].sValue) << k;
    EXPECT_EQ(expected[k].join, +find.aItem[k].sJoin) << k;
  }
  period.interimAdjustment = false;
  period.closingAdjustment = false;
  const StFINDINFO plain = BuildFindInfo(period);
  // Without adjustments, the second entry ends the chain and the third entry stays all zero.
  EXPECT_EQ(0, +plain.aItem[1].sJoin) << "the range alone ends with its second entry";
  EXPECT_EQ(0, +plain.aItem[2].lItem);
}

}  // namespace
