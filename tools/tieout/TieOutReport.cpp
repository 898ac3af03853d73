/*
 * Renders a TieOut as plain text. It writes a title and a company and fiscal-year line read from
 * BASIC, then each check grouped under its group name, then a verdict built from Findings and a
 * list built from SectionDifferences. FormatYen prints __int128 amounts with thousands separators.
 */
#include "TieOutReport.h"

#include <algorithm>

#include "StatementTree.h"
#include "TieOut.h"

namespace {
constexpr int kDigitsPerGroup = 3;
constexpr int kDecimalBase = 10;

// Each word is padded to eight characters so that the subjects line up in a column.
const char* StatusWord(TieStatus status) {
  switch (status) {
    case TieStatus::Agrees: return "agrees  ";
    case TieStatus::WithinTruncation: return "agrees~ ";
    case TieStatus::Differs: return "DIFFERS ";
    case TieStatus::Missing: return "MISSING ";
  }
  return "";
}

// An absent element yields an empty string, which leaves a gap in the header line instead of
// failing.
std::string Text(const StatementNode& report, const char* path) {
  const StatementNode* node = report.Find(path);
  return node ? node->text : std::string();
}
}  // namespace

std::string FormatYen(__int128 value) {
  const bool negative = value < 0;
  // Negating value + 1 and adding 1 afterwards gives the magnitude even for the most negative
  // __int128, whose plain negation would overflow.
  unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(value + 1)) + 1
                                         : static_cast<unsigned __int128>(value);
  std::string digits;
  int count = 0;
  // Digits are added least significant first, with a comma before every fourth. Example: -1234567
  // builds "765,432,1-", which is reversed to "-1,234,567". The do-while makes 0 print as "0".
  do {
    if (count > 0 && count % kDigitsPerGroup == 0) digits += ',';
    digits += static_cast<char>('0' + static_cast<int>(magnitude % kDecimalBase));
    magnitude /= kDecimalBase;
    ++count;
  } while (magnitude != 0);
  if (negative) digits += '-';
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string FormatTieOutReport(const std::string& fileName, const StatementNode& report, const TieOut& tieOut) {
  std::string out = "Tie-out of " + fileName + "\n";
  out += Text(report, "BASIC/KOMONSAKINAME") + "  fiscal year " + Text(report, "BASIC/JIGYOUNENDOFROM") + " to " +
         Text(report, "BASIC/JIGYOUNENDOTO") + "\n";
  std::string group;
  for (const TieOutCheck& check : tieOut.Checks()) {
    // A heading is printed each time the group changes, so this relies on TieOut adding each
    // group's checks together.
    if (check.group != group) {
      group = check.group;
      out += "\n" + group + "\n";
    }
    out += "  ";
    // A section's difference is a fact about the books, not a fault of the document.
    if (check.binding) out += StatusWord(check.status);
    else if (check.status == TieStatus::Differs) out += "differs ";
    else if (check.status == TieStatus::Missing) out += "absent  ";
    else out += StatusWord(check.status);
    out += check.subject;
    // A Missing check prints only its note and none of its figures.
    if (check.status == TieStatus::Missing) {
      out += ": " + check.note + "\n";
      continue;
    }
    out += " " + FormatYen(check.stated) + " against " + check.basis + " " + FormatYen(check.computed);
    // The difference is printed only when nonzero, so an agrees~ line shows it and an agrees line
    // does not.
    if (check.Difference() != 0) out += ", difference " + FormatYen(check.Difference());
    if (!check.note.empty()) out += " (" + check.note + ")";
    out += "\n";
  }
  const std::vector<const TieOutCheck*> findings = tieOut.Findings();
  out += "\n";
  if (findings.empty()) {
    out += "Ties out: the balance sheet, the income statement's steps, the net income and the cost of goods "
           "manufactured agree (agrees~: within the yen cut from each figure).\n";
  } else {
    out += "Does not tie out: " + std::to_string(findings.size()) + " difference(s)";
    for (const TieOutCheck* finding : findings) {
      out += "\n  " + finding->group + ": " + finding->subject;
      if (finding->status == TieStatus::Missing) out += ", " + finding->note;
      else out += ", difference " + FormatYen(finding->Difference());
    }
    out += "\n";
  }
  const std::vector<const TieOutCheck*> sections = tieOut.SectionDifferences();
  if (!sections.empty()) {
    out += "Sections whose total in the books differs from the accounts they show:";
    for (const TieOutCheck* section : sections) {
      out += "\n  " + section->subject + ", difference " + FormatYen(section->Difference());
    }
    out += "\n";
  }
  return out;
}
