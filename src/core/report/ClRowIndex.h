#pragma once
#include <cstdint>
#include <vector>

class ClAccountRowList;
struct StACCOUNTSUM;

// The rows of one report, keyed for the statements' section lookups: their nature codes and
// kinds side by side in row order, so that the some sixty lookups of a report scan one
// contiguous array instead of following the row list.
class ClRowIndex {
public:
  // False when memory ran out; the index is then empty.
  [[nodiscard]] bool Build(const ClAccountRowList& rows);
  void Clear() { m_keys.clear(); }

  // The first row whose nature code equals the code, of any kind.
  const StACCOUNTSUM* FindRow(uint32_t natureCode) const;
  // Item rows (kind 0 or 3) whose nature code holds every bit of the code. False when memory ran out.
  [[nodiscard]] bool CollectRows(uint32_t natureCode, std::vector<const StACCOUNTSUM*>& rows) const;
  // Item rows whose nature code equals the code.
  [[nodiscard]] bool CollectRowsExact(uint32_t natureCode, std::vector<const StACCOUNTSUM*>& rows) const;

private:
  struct RowKey {
    uint32_t natureCode;
    int16_t kind;
    const StACCOUNTSUM* row;
  };
  std::vector<RowKey> m_keys;
};
