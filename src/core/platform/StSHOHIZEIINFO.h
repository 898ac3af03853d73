#pragma once
#include <cstddef>
#include <cstdint>

// Consumption-tax settings of a data set. The export reads one byte of it.
#pragma pack(push, 1)
struct StSHOHIZEIINFO {
  uint8_t reserved0[5];
  uint8_t cTaxFlag;              // non-zero: the aggregation sums amount set 1
  uint8_t reserved6[6];
};
#pragma pack(pop)

static_assert(sizeof(StSHOHIZEIINFO) == 12, "StSHOHIZEIINFO is 12 bytes");
static_assert(offsetof(StSHOHIZEIINFO, cTaxFlag) == 5, "tax flag offset");
