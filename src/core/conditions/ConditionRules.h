#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "conditions/PeriodConditions.h"

struct FiscalYear;

// The decisions of the conditions dialog. The dialog only shows what these answer.

// The fields of the dialog that a refusal sends the user back to.
enum class EnConditionField {
  None,
  StartMonth,
  EndMonth,
  OutputPath,
};

// Why a data set cannot be exported: past-results data first, then data not converted for the
// Companies Act. None when it can be exported.
[[nodiscard]] std::optional<std::string> FindDataSetRefusal(bool pastData, int16_t companiesAct);

// The answer to a pair of months: accepted (no message) with the months placed in the fiscal
// year, which the export then sums, or a warning and the field to fix.
struct MonthVerdict {
  std::optional<std::string> message;  // none when accepted
  EnConditionField focus = EnConditionField::None;
  MonthPlaces places;  // set when accepted

  bool IsAccepted() const { return !message.has_value(); }
};

// The month checks of an execute, in order: both months lie in the fiscal year in the year's
// order, and the range does not end before the month the program was introduced (only the end
// month can reach back that far).
MonthVerdict CheckConditionMonths(const FiscalYear& year, int16_t introMonth, int16_t start, int16_t end);

// A month field's text as the month it names: its decimal value, kept in 16 bits as the
// dialog keeps months; an empty field is 0.
int16_t ParseMonthText(const std::string& text);

// Where the save-file dialog opens for a typed path: its folder and file name, or, for a path
// without a separator, its drive and what follows the drive.
struct BrowseStart {
  std::string folder;
  std::string fileName;
};
BrowseStart SplitForBrowse(const std::string& path);

// The controls a key can reach in the dialog, as far as the keys tell them apart.
enum class EnConditionControl {
  StartMonth,
  EndMonth,
  OutputPath,
  Browse,
  Execute,
  Other,
};

// The keys the dialog handles itself; every other key is the dialog manager's.
enum class EnConditionKey {
  Enter,
  F12,
  Other,
};

// What a key press does. Enter walks from field to field; on a button it presses it; F12
// executes from anywhere. With Shift, Ctrl or Alt held every key is passed on.
enum class EnKeyAction {
  PassOn,           // the dialog manager handles the key (Esc cancels, Tab moves, ...)
  PutBackEndMonth,  // focus on the end month with its text selected
  PutBackOutputPath,
  FocusBrowse,
  FocusExecute,
  Browse,
  Execute,
};
EnKeyAction DecideConditionKey(EnConditionKey key, bool modifierHeld, EnConditionControl focus, bool browseEnabled);
