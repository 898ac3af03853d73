#include "platform/ClAccPeriod.h"

#include <string>

#include "ClStandinModel.h"
#include "StandinAnswer.h"

namespace {

// A closing day of 31 closes every month on its last day.
constexpr int16_t kMonthEndClosing = 31;
constexpr int32_t kYearScale = 10000;
constexpr int32_t kMonthScale = 100;
constexpr int16_t kMonthsPerYear = 12;
constexpr int kFebruary = 2;
constexpr int kDaysInMonth[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kLeapCycle = 4;
constexpr int kCenturyCycle = 100;
constexpr int kGregorianCycle = 400;

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

bool IsLeapYear(int year) {
  return (year % kLeapCycle == 0 && year % kCenturyCycle != 0) || year % kGregorianCycle == 0;
}

int LastDayOfMonth(int year, int month) {
  return month == kFebruary && IsLeapYear(year) ? kDaysInMonth[month - 1] + 1 : kDaysInMonth[month - 1];
}

// A yyyymmdd value that names a day of the calendar.
bool SplitDate(int32_t value, Date* date) {
  if (value <= 0) return false;
  date->year = value / kYearScale;
  date->month = value % kYearScale / kMonthScale;
  date->day = value % kMonthScale;
  return date->month >= 1 && date->month <= kMonthsPerYear && date->day >= 1 &&
         date->day <= LastDayOfMonth(date->year, date->month);
}

// The closing day that follows from a fiscal year's last day: month-end closing when that day
// ends its month, otherwise the day itself (a year that ends on the 20th closes on the 20th).
int16_t ClosingDayOf(const Date& end) {
  return end.day == LastDayOfMonth(end.year, end.month) ? kMonthEndClosing : static_cast<int16_t>(end.day);
}

}  // namespace

ClAccPeriod::ClAccPeriod() = default;

ClAccPeriod::~ClAccPeriod() = default;

int32_t ClAccPeriod::SetPeriod(int32_t lStartDate, int32_t lEndDate) {
  ClStandinModel::Instance().Trace("SetPeriod " + std::to_string(lStartDate) + " " + std::to_string(lEndDate));
  if (!ClStandinModel::Instance().IsLoaded()) return standin::kAnswerNotLoaded;
  m_lStartDate = lStartDate;
  m_lEndDate = lEndDate;
  return standin::kAnswerOk;
}

int32_t ClAccPeriod::GetClosingDayByEndDate(int32_t lEndDate, int32_t option, int16_t* psClosingDay) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("GetClosingDayByEndDate " + std::to_string(lEndDate) + " " + std::to_string(option));
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return standin::kAnswerNotLoaded;
  Date end;
  if (psClosingDay == nullptr || !SplitDate(lEndDate, &end)) return standin::kAnswerBadArgument;
  // The selected data set may name its closing day; it counts for its own fiscal year only.
  const ClStandinContent::DataSet* selected = content->SelectedDataSet();
  if (selected != nullptr && selected->fiscalEnd == lEndDate && selected->closingDay.has_value()) {
    *psClosingDay = *selected->closingDay;
  } else {
    *psClosingDay = ClosingDayOf(end);
  }
  return standin::kAnswerOk;
}

int32_t ClAccPeriod::SetClosingDay(int16_t sClosingDay) {
  ClStandinModel::Instance().Trace("SetClosingDay " + std::to_string(sClosingDay));
  if (!ClStandinModel::Instance().IsLoaded()) return standin::kAnswerNotLoaded;
  if (sClosingDay < 1 || sClosingDay > kMonthEndClosing) return standin::kAnswerBadArgument;
  m_sClosingDay = sClosingDay;
  return standin::kAnswerOk;
}

int32_t ClAccPeriod::GetAMonthByDate(int32_t lDate, int16_t* psMonth, int32_t option) {
  ClStandinModel::Instance().Trace("GetAMonthByDate " + std::to_string(lDate) + " " +
                                   (psMonth == nullptr ? std::string("null") : std::to_string(*psMonth)) + " " +
                                   std::to_string(option));
  if (!ClStandinModel::Instance().IsLoaded()) return standin::kAnswerNotLoaded;
  Date date;
  if (psMonth == nullptr || !SplitDate(lDate, &date)) return standin::kAnswerBadArgument;
  // An accounting month carries the label of the month in which it closes: under a closing day
  // D, days after D belong to the month that closes next. No closing day set means month end.
  const int closingDay = m_sClosingDay == 0 ? kMonthEndClosing : m_sClosingDay;
  int month = date.month;
  if (date.day > closingDay) month = month % kMonthsPerYear + 1;
  *psMonth = static_cast<int16_t>(month);
  return standin::kAnswerOk;
}
