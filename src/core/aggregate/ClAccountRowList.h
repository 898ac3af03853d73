#pragma once
#include <cstddef>
#include <deque>

#include "aggregate/StACCOUNTSUM.h"

// The aggregated account rows in the order they were appended. The list owns its rows; a row
// keeps its address until the list is cleared or destroyed, so the report may point at it.
class ClAccountRowList {
public:
  using Rows = std::deque<StACCOUNTSUM>;

  ClAccountRowList() = default;
  ClAccountRowList(const ClAccountRowList&) = delete;
  ClAccountRowList& operator=(const ClAccountRowList&) = delete;

  // A zero-filled row at the end of the list; null when memory ran out.
  StACCOUNTSUM* Append() noexcept;
  // A copy of the row at the end; false when memory ran out.
  [[nodiscard]] bool Append(const StACCOUNTSUM& row) noexcept;
  void Clear() noexcept { m_rows.clear(); }

  std::size_t size() const noexcept { return m_rows.size(); }
  bool empty() const noexcept { return m_rows.empty(); }
  Rows::iterator begin() noexcept { return m_rows.begin(); }
  Rows::iterator end() noexcept { return m_rows.end(); }
  Rows::const_iterator begin() const noexcept { return m_rows.begin(); }
  Rows::const_iterator end() const noexcept { return m_rows.end(); }
  const StACCOUNTSUM& operator[](std::size_t index) const { return m_rows[index]; }

private:
  Rows m_rows;
};
