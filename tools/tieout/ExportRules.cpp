/*
 * Checks a parsed export against rules its schema cannot state, finding nodes by path with
 * StatementNode lookups. ExportRuleFailure runs the date, pattern and equity-order rules in that
 * order and returns the first sentence any of them gives. IsCalendarDate is also what the date
 * rule uses.
 */
#include "ExportRules.h"

#include <array>

#include "StatementTree.h"

namespace {
constexpr std::size_t kDateDigits = 8;
constexpr int kMonthsInYear = 12;
constexpr int kFebruary = 2;
constexpr int kLeapFebruaryDays = 29;
constexpr std::array<int, kMonthsInYear> kDaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kLeapEvery = 4;
constexpr int kNoLeapEvery = 100;
constexpr int kLeapAgainEvery = 400;

// The equity items in the order the statement lists them.
constexpr std::array<const char*, 12> kEquityOrder = {
    "資本金", "資本準備金", "その他資本剰余金", "利益準備金", "別途積立金", "任意積立金",
    "繰越利益剰余金", "自己株式", "その他有価証券評価差額金", "繰延ヘッジ損益", "土地再評価差額金", "新株予約権"};

// Reads `count` characters from `from` as a decimal number: "20250401" from 4 for 2 gives 4.
// Callers check first that the characters are digits.
int Digits(const std::string& text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 and 2025 are not.
bool IsLeapYear(int year) {
  return (year % kLeapEvery == 0 && year % kNoLeapEvery != 0) || year % kLeapAgainEvery == 0;
}

// Each date that is present must be a calendar day, and the order is compared only when both are
// present. An absent date breaks no rule here.
std::string DateFailure(const StatementNode& report) {
  const StatementNode* from = report.Find("BASIC/JIGYOUNENDOFROM");
  const StatementNode* to = report.Find("BASIC/JIGYOUNENDOTO");
  for (const StatementNode* date : {from, to}) {
    if (date != nullptr && !IsCalendarDate(date->text)) {
      return date->name + " \"" + date->text + "\" is not a day of the calendar (yyyymmdd)";
    }
  }
  // Equal lengths of digits compare as numbers do.
  if (from != nullptr && to != nullptr && !(from->text < to->text)) {
    // Both texts passed IsCalendarDate, so they are eight digits each: 20250401 to 20260331
    // passes, and an equal pair gets the "on the day it starts" wording.
    const char* const when = to->text == from->text ? ") on the day it starts (" : ") before it starts (";
    return "the fiscal year ends (" + to->text + when + from->text + ")";
  }
  return std::string();
}

std::string PatternFailure(const StatementNode& report) {
  const StatementNode* cos = report.Find("BASIC/PATTERN/PL/Cos");
  // With no Cos node the rule does not apply.
  if (cos == nullptr) return std::string();
  const bool schedule = report.Find("DATA/ScheduleCostGoodsManufactured") != nullptr;
  if (schedule && cos->text != "F3") {
    return "Cos is " + cos->text + " but the schedule of cost of goods manufactured is there (F3 expected)";
  }
  if (!schedule && cos->text != "F1") {
    return "Cos is " + cos->text + " but there is no schedule of cost of goods manufactured (F1 expected)";
  }
  return std::string();
}

std::string EquityOrderFailure(const StatementNode& report) {
  const StatementNode* changes = report.Find("DATA/StatementChangesNetAssets");
  if (changes == nullptr) return std::string();
  std::size_t next = 0;  // the first place in the order the next item may take
  for (const StatementNode& item : changes->children) {
    // Children that are not items, and items without an AccountList, are passed over and leave
    // `next` where it is.
    if (item.name != "ChangesNetAssetsItem") continue;
    const StatementNode* name = item.Child("AccountList");
    if (name == nullptr) continue;
    // The search starts at `next`, so items may be skipped but never go back. 資本金 (place 0) then
    // 利益準備金 (place 3) passes; a 資本準備金 after them is not found from place 4 and fails. A second
    // 資本金, or a name outside kEquityOrder, fails the same way.
    std::size_t place = next;
    while (place < kEquityOrder.size() && name->text != kEquityOrder[place]) ++place;
    if (place == kEquityOrder.size()) {
      return "the equity item " + name->text + " is out of order or listed twice";
    }
    next = place + 1;
  }
  return std::string();
}
}  // namespace

bool IsCalendarDate(const std::string& yyyymmdd) {
  // Anything other than eight ASCII digits is refused before it is read.
  if (yyyymmdd.size() != kDateDigits) return false;
  for (const char c : yyyymmdd) {
    if (c < '0' || c > '9') return false;
  }
  const int year = Digits(yyyymmdd, 0, 4);
  const int month = Digits(yyyymmdd, 4, 2);
  const int day = Digits(yyyymmdd, 6, 2);
  // Year 0000, month 00 or 13, and day 00 are refused. The last day is 29 for February of a leap
  // year, otherwise the table's value: 20240229 passes, while 20250229 and 20250431 fail.
  if (year == 0 || month < 1 || month > kMonthsInYear || day < 1) return false;
  const int last = month == kFebruary && IsLeapYear(year) ? kLeapFebruaryDays : kDaysInMonth[month - 1];
  return day <= last;
}

std::string ExportRuleFailure(const StatementNode& report) {
  // The rules run in this fixed order and the first non-empty sentence is returned, so a date
  // failure hides any later one.
  for (const auto rule : {DateFailure, PatternFailure, EquityOrderFailure}) {
    std::string failure = rule(report);
    if (!failure.empty()) return failure;
  }
  return std::string();
}
