#pragma once
#include <cstddef>
#include <cstdint>

// One data set (company and fiscal year) of the accounting application, as its data manager
// delivers it. The layout is the library's; only the fields the export reads are named.
#pragma pack(push, 1)
struct StDATAINFO {
  char szDataID[16];             // data-set identifier, zero-terminated
  int32_t lDataNo;               // data number; matches the user's second selection number
  uint8_t reserved20[4];
  char szCompanyName[260];       // company name, zero-terminated
  int32_t lStartDate;            // first day of the fiscal year, yyyymmdd
  int32_t lEndDate;              // last day of the fiscal year, yyyymmdd
  uint8_t reserved292[8];
  int32_t lCostReport;           // non-zero: the data set keeps a schedule of cost of goods manufactured
  int32_t lInterimClosing;       // 1: interim closing
  uint8_t reserved308[18];
  int16_t sIntroMonth;           // introduction month as a fiscal index; 99 marks past-results data
  uint8_t reserved328[548];
  uint8_t cCompaniesAct;         // 1: converted for the Companies Act statements
  uint8_t reserved877[628];
};
#pragma pack(pop)

static_assert(sizeof(StDATAINFO) == 1505, "StDATAINFO is the library's 1505-byte record");
static_assert(offsetof(StDATAINFO, lDataNo) == 16, "data number offset");
static_assert(offsetof(StDATAINFO, szCompanyName) == 24, "company name offset");
static_assert(offsetof(StDATAINFO, lStartDate) == 284, "first day offset");
static_assert(offsetof(StDATAINFO, lEndDate) == 288, "last day offset");
static_assert(offsetof(StDATAINFO, lCostReport) == 300, "cost report flag offset");
static_assert(offsetof(StDATAINFO, lInterimClosing) == 304, "interim closing offset");
static_assert(offsetof(StDATAINFO, sIntroMonth) == 326, "introduction month offset");
static_assert(offsetof(StDATAINFO, cCompaniesAct) == 876, "Companies Act byte offset");

// Introduction-month value that marks past-results data.
constexpr int16_t kIntroMonthPastResults = 99;
