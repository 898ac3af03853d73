#include "aggregate/ClAccountRowList.h"

#include <new>

StACCOUNTSUM* ClAccountRowList::Append() noexcept {
  try {
    m_rows.emplace_back();  // value-initialised: every byte of the packed row is zero
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return &m_rows.back();
}

bool ClAccountRowList::Append(const StACCOUNTSUM& row) noexcept {
  StACCOUNTSUM* appended = Append();
  if (appended == nullptr) return false;
  *appended = row;
  return true;
}
