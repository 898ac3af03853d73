#pragma once
#include <string>

struct StatementNode;

// The rules of a valid export that XSD 1.0 cannot state, checked on the read document:
// - the fiscal year's first and last days are days of the calendar (20250231 is not), and the
//   year ends after it starts;
// - the cost of sales pattern says whether the schedule of cost of goods manufactured is there:
//   F3 with the schedule, F1 without it;
// - the equity items of the statement of changes in net assets come in their fixed order.
// Empty when the document keeps them all; otherwise the first rule it breaks, as one sentence.
std::string ExportRuleFailure(const StatementNode& report);

// True for yyyymmdd naming a day of the Gregorian calendar.
bool IsCalendarDate(const std::string& yyyymmdd);
