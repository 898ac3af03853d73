#pragma once
#include <cstdint>

class ClSetData;
struct StDATAINFO;
struct StSHOHIZEIINFO;

// Finds the record of the data set that the current user has selected in the accounting
// application. *ppSetData caches the data manager's data-set object between calls. The record
// is zeroed first and stays zero when no data set matches. True when found.
[[nodiscard]] bool ReadSelectedDataInfo(ClSetData** ppSetData, StDATAINFO* pInfo);

// Walks the data sets and copies the first whose data number equals dataNo. True when found.
[[nodiscard]] bool FindDataInfoByNumber(ClSetData* pSetData, int32_t dataNo, StDATAINFO* pInfo);

// Reads the consumption-tax settings of the data set; the caller's record is only written
// when they could be read. True when read.
[[nodiscard]] bool ReadShohizeiInfo(StSHOHIZEIINFO* pOut, const char* pszDataID);
