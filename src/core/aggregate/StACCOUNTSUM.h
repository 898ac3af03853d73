#pragma once
#include <cstddef>
#include <cstdint>

// One aggregated account: its balances over the chosen period, scaled in ten-thousandths.
// A plain heap record, byte-packed; the row list of the application owns it.
#pragma pack(push, 1)
struct StACCOUNTSUM {
  int32_t accountCode;      // as the account-sum record carries it (times 10000)
  char formalName[31];      // at most 30 bytes of whole characters, zero-terminated
  char altName[31];         // the second name, the same way
  int64_t openingBalance;
  int64_t periodAmount;     // closing minus opening
  int64_t closingBalance;
  uint32_t natureCode;
  int16_t kind;             // never 1
};
#pragma pack(pop)

static_assert(sizeof(StACCOUNTSUM) == 4 + 31 + 31 + 8 * 3 + 4 + 2, "StACCOUNTSUM is byte-packed");
static_assert(offsetof(StACCOUNTSUM, openingBalance) == 66, "no gap before the balances");

constexpr std::size_t kRowNameMaxBytes = 30;
