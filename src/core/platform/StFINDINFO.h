#pragma once
#include <cstddef>
#include <cstdint>

// One condition of the account-sum iterator's find conditions.
#pragma pack(push, 1)
struct StFINDITEM {
  int32_t lItem;                 // item tested: 17 = period number of an account sum
  uint8_t reserved4[2];
  int16_t sCompare;              // 4 = at least, 6 = at most, 1 = equal
  uint8_t reserved8[2];
  int16_t sValueType;            // always 2
  uint8_t reserved12[6];
  int16_t sValue;                // the period number compared with
  uint8_t reserved20[10];
  int16_t sJoin;                 // 1 = and, 2 = or, 0 = last entry
  uint8_t reserved32[2];
};

// The find conditions: four entries read from the first on.
struct StFINDINFO {
  StFINDITEM aItem[4];
};
#pragma pack(pop)

static_assert(sizeof(StFINDITEM) == 34, "StFINDITEM is 34 bytes");
static_assert(offsetof(StFINDITEM, sCompare) == 6, "compare offset");
static_assert(offsetof(StFINDITEM, sValueType) == 10, "value type offset");
static_assert(offsetof(StFINDITEM, sValue) == 18, "value offset");
static_assert(offsetof(StFINDITEM, sJoin) == 30, "join offset");
static_assert(sizeof(StFINDINFO) == 136, "StFINDINFO is 136 bytes");

// Values of the find conditions.
constexpr int32_t kFindItemPeriod = 17;
constexpr int16_t kCompareAtLeast = 4;
constexpr int16_t kCompareAtMost = 6;
constexpr int16_t kCompareEqual = 1;
constexpr int16_t kValueTypePeriod = 2;
constexpr int16_t kJoinLast = 0;
constexpr int16_t kJoinAnd = 1;
constexpr int16_t kJoinOr = 2;
constexpr int16_t kPeriodInterimAdjustment = 15;
constexpr int16_t kPeriodClosingAdjustment = 18;
