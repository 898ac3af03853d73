#pragma once
#include <cstdint>

// Accounting months of a fiscal year under the data set's closing day.
class ClAccPeriod {
public:
  ClAccPeriod();
  virtual ~ClAccPeriod();

  int32_t SetPeriod(int32_t lStartDate, int32_t lEndDate);
  int32_t GetClosingDayByEndDate(int32_t lEndDate, int32_t option, int16_t* psClosingDay);
  int32_t SetClosingDay(int16_t sClosingDay);
  // Replaces *psMonth (preset to the date's calendar month) with the label of the accounting
  // month that contains the date.
  int32_t GetAMonthByDate(int32_t lDate, int16_t* psMonth, int32_t option);

private:
  int32_t m_lStartDate = 0;
  int32_t m_lEndDate = 0;
  int16_t m_sClosingDay = 0;
};
