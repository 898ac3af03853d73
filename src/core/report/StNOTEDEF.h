#pragma once
#include <cstddef>
#include <cstdint>

// One note of the fixed notes tree: the display-flag group it belongs to, the number that
// names it in the notes text, the depth of its element and the element's name. A row belongs to
// the subtree of the nearest earlier row of smaller depth.
struct StNOTEDEF {
  int16_t sGroup;
  int32_t lNoteNo;
  int16_t sDepth;
  const char* pszElement;
};

// The notes known to the tax filing application, followed by the end row (number 0, depth 0,
// empty name).
constexpr std::size_t kNoteDefCount = 177;
constexpr std::size_t kNoteDefRows = kNoteDefCount + 1;
extern const StNOTEDEF g_arrNoteDef[kNoteDefRows];

// The end row of the table.
inline bool IsNoteDefEnd(const StNOTEDEF& row) { return row.lNoteNo == 0; }
