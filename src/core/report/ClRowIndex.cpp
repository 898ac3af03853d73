/*
 * Keeps each row's nature code and kind beside a pointer to the row, in row order. Lookups scan
 * this array, so Build must come first, and the pointers hold only while the list's rows stay
 * where they are.
 */
#include "report/ClRowIndex.h"

#include <new>

#include "aggregate/ClAccountRowList.h"
#include "aggregate/StACCOUNTSUM.h"

namespace {

constexpr int16_t kKindItem = 0;
constexpr int16_t kKindItemToo = 3;

bool IsItemKind(int16_t kind) { return kind == kKindItem || kind == kKindItemToo; }

}  // namespace

bool ClRowIndex::Build(const ClAccountRowList& rows) {
  m_keys.clear();
  try {
    m_keys.reserve(rows.size());
    for (const StACCOUNTSUM& row : rows) m_keys.push_back({row.natureCode, row.kind, &row});
  } catch (const std::bad_alloc&) {
    m_keys.clear();
    return false;
  }
  return true;
}

const StACCOUNTSUM* ClRowIndex::FindRow(uint32_t natureCode) const {
  for (const RowKey& key : m_keys) {
    // The first match in row order wins.
    if (key.natureCode == natureCode) return key.row;
  }
  return nullptr;
}

bool ClRowIndex::CollectRows(uint32_t natureCode, std::vector<const StACCOUNTSUM*>& rows) const {
  rows.clear();
  try {
    for (const RowKey& key : m_keys) {
      // Every bit of the code must be set in the row's code: code 0x0C takes a row coded 0x0E but
      // not one coded 0x04, and code 0 takes every item row.
      if ((key.natureCode & natureCode) == natureCode && IsItemKind(key.kind)) rows.push_back(key.row);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool ClRowIndex::CollectRowsExact(uint32_t natureCode, std::vector<const StACCOUNTSUM*>& rows) const {
  rows.clear();
  try {
    for (const RowKey& key : m_keys) {
      if (key.natureCode == natureCode && IsItemKind(key.kind)) rows.push_back(key.row);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
