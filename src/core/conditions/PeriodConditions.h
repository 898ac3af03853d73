#pragma once
#include <cstdint>
#include <optional>

struct FiscalYear;

// The chosen months' places in the fiscal year: their fiscal indexes 1 to 12, and whether the
// range ends with the year's last month (so that the closing adjustments join it).
struct MonthPlaces {
  int16_t startIndex = 0;
  int16_t endIndex = 0;
  bool endsWithYear = false;
};

// The chosen start and end labels placed in the year; none when either lies outside it. A run
// places them once: the dialog's month check does, or the export for a caller that holds only
// labels; below that, nothing looks at the labels again.
std::optional<MonthPlaces> GetMonthIndexes(const FiscalYear& year, int16_t start, int16_t end);

// Where the conditions dialog sends the user after checking a month range.
enum class EnMonthCheck {
  Accepted,
  FocusStart,  // the start month is the one to fix
  FocusEnd,    // the end month is the one to fix
};

// Checks a chosen range of month labels against the fiscal year: both months lie in the year
// and the start does not come after the end in the year's order.
EnMonthCheck CheckMonthRange(const FiscalYear& year, int16_t start, int16_t end);
