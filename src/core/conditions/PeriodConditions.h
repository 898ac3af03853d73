#pragma once
#include <cstdint>

// The accounting library marks a fiscal year's last month label with this when the year runs
// into the next calendar year.
constexpr int16_t kCrossingMark = 100;

// A fiscal year's last month: its label 1 to 12, and whether the year runs into the next
// calendar year to reach it. The library's marked label is taken apart once, here, and the
// month travels in this form to every check and to the aggregation.
struct LastMonth {
  int16_t month = 0;
  bool crossing = false;
};
LastMonth SplitCrossingMark(int16_t markedLabel);

// The fiscal year's first month label (through the accounting library's closing-day rule) and
// last month label (with the crossing mark). Absent outputs are skipped; outputs stay as they
// were when the library's period object cannot be made.
void GetFiscalMonths(int32_t startDate, int32_t endDate, int16_t* pFirst, int16_t* pLast);

// The chosen months' places in the fiscal year: their fiscal indexes 1 to 12, and whether the
// range ends with the year's last month (so that the closing adjustments join it).
struct MonthPlaces {
  int16_t startIndex = 0;
  int16_t endIndex = 0;
  bool endsWithYear = false;
};

// Fiscal indexes (1 to 12) of the chosen start and end labels. Nothing is computed when an
// output is absent.
void GetMonthIndexes(int16_t first, LastMonth last, int16_t start, int16_t end, int16_t* pStartIndex,
                     int16_t* pEndIndex);

// Where the conditions dialog sends the user after checking a month range.
enum class EnMonthCheck {
  Accepted,
  FocusStart,  // the start month is the one to fix
  FocusEnd,    // the end month is the one to fix
};

// Checks a chosen range of month labels against the fiscal year given by its first label and
// its last month: both months lie in the year and the start does not come after the end in the
// year's order.
EnMonthCheck CheckMonthRange(int16_t first, LastMonth last, int16_t start, int16_t end);
