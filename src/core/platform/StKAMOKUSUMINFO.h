#pragma once
#include <cstddef>
#include <cstdint>

// Number of period slots of one amount array: brought forward, twelve months, the closing
// adjustment (slot 13) and the interim adjustment (slot 14).
constexpr int kPeriodSlots = 15;

// One account sum as the account-sum iterator delivers it. Amounts are in ten-thousandths.
#pragma pack(push, 1)
struct StKAMOKUSUMINFO {
  uint8_t reserved0[32];
  int32_t lKamokuCode;           // account code (times 10000)
  uint8_t reserved36[2];
  char szName[57];               // formal name
  char szShortName[33];          // second name
  int8_t cKind;                  // record kind; 1 makes no row
  uint8_t reserved129;
  uint8_t cSide;                 // 1 = debit side, other = credit side
  uint8_t reserved131[5];
  uint32_t ulNature;             // nature code
  uint8_t reserved140[12];
  int64_t llDebit0[kPeriodSlots];  // debit amounts, amount set 0
  int64_t llDebit1[kPeriodSlots];  // debit amounts, amount set 1
  int64_t llCredit0[kPeriodSlots]; // credit amounts, amount set 0
  int64_t llCredit1[kPeriodSlots]; // credit amounts, amount set 1
  uint8_t reserved632[4];
};
#pragma pack(pop)

static_assert(sizeof(StKAMOKUSUMINFO) == 636, "StKAMOKUSUMINFO is 636 bytes");
static_assert(offsetof(StKAMOKUSUMINFO, lKamokuCode) == 0x20, "account code offset");
static_assert(offsetof(StKAMOKUSUMINFO, szName) == 0x26, "formal name offset");
static_assert(offsetof(StKAMOKUSUMINFO, szShortName) == 0x5F, "second name offset");
static_assert(offsetof(StKAMOKUSUMINFO, cKind) == 0x80, "kind offset");
static_assert(offsetof(StKAMOKUSUMINFO, cSide) == 0x82, "side offset");
static_assert(offsetof(StKAMOKUSUMINFO, ulNature) == 0x88, "nature code offset");
static_assert(offsetof(StKAMOKUSUMINFO, llDebit0) == 0x98, "debit set 0 offset");
static_assert(offsetof(StKAMOKUSUMINFO, llDebit1) == 0x110, "debit set 1 offset");
static_assert(offsetof(StKAMOKUSUMINFO, llCredit0) == 0x188, "credit set 0 offset");
static_assert(offsetof(StKAMOKUSUMINFO, llCredit1) == 0x200, "credit set 1 offset");
