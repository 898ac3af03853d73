/*
 * Answers the conditions dialog's questions as plain functions: whether a data set may be
 * exported, whether a pair of months is accepted, what a month field's text means, where browsing
 * opens and what a key press does. A refusal is a fixed message paired with the field the focus
 * returns to.
 */
#include "conditions/ConditionRules.h"

#include "conditions/FiscalYear.h"
#include "conditions/PathOperations.h"
#include "conditions/PeriodConditions.h"
#include "text/Decimal.h"

namespace {

constexpr char kPastDataMessage[] = "過去実績データは、連携の対象として使用できません。\n\nアプリケーションを終了します。";
constexpr char kCompaniesActMessage[] =
    "選択された会計データは会社法(H18.5施行)に対応していないため、\n連携の対象として使用できません。\n"
    "(ベルカノを起動し、[事業所・消費税情報設定]にて会社法対応データへ   \n変換することで、連携ができます。)\n\n"
    "アプリケーションを終了します。";
constexpr char kMonthRangeMessage[] = "集計期間に誤りがあります。\n\n集計期間を設定しなおしてください。";
constexpr char kIntroMonthMessage[] = "集計期間には、導入開始月より前は指定できません。";
constexpr int16_t kCompaniesActConverted = 1;

// Its places keep their defaults; only an accepted verdict's places are read.
MonthVerdict Refused(const char* message, EnConditionField focus) {
  MonthVerdict verdict;
  verdict.message = message;
  verdict.focus = focus;
  return verdict;
}

}  // namespace

std::optional<std::string> FindDataSetRefusal(bool pastData, int16_t companiesAct) {
  if (pastData) return kPastDataMessage;
  // Any value but 1 refuses, 0 included. When both refusals apply, the past-data one is given.
  if (companiesAct != kCompaniesActConverted) return kCompaniesActMessage;
  return std::nullopt;
}

MonthVerdict CheckConditionMonths(const FiscalYear& year, int16_t introMonth, int16_t start, int16_t end) {
  switch (CheckMonthRange(year, start, end)) {
    case EnMonthCheck::FocusStart:
      return Refused(kMonthRangeMessage, EnConditionField::StartMonth);
    case EnMonthCheck::FocusEnd:
      return Refused(kMonthRangeMessage, EnConditionField::EndMonth);
    case EnMonthCheck::Accepted:
      break;
  }
  // Months before the introduction hold no data of this program.
  MonthVerdict accepted;
  // An accepted range lies in the year, so it has its places.
  accepted.places = *GetMonthIndexes(year, start, end);
  // Only the end index is compared with introMonth, so a start index before it is accepted when
  // the end index is not. For example, with introMonth 4, an end index of 3 is refused and an end
  // index of 4 is accepted even with start index 1.
  if (accepted.places.endIndex < introMonth) return Refused(kIntroMonthMessage, EnConditionField::EndMonth);
  return accepted;
}

int16_t ParseMonthText(const std::string& text) { return static_cast<int16_t>(ParseDecimal(text)); }

BrowseStart SplitForBrowse(const std::string& path) {
  BrowseStart start;
  start.folder = GetFolderPart(path);
  // For example, "C:\out\a.csv" gives folder "C:\out\" and file "a.csv". "C:a.csv" has no
  // separator, so it gives drive "C:" and file "a.csv". A path with neither gives an empty folder
  // and the whole path as file name.
  if (!start.folder.empty()) {
    start.fileName = GetFileNamePart(path);
  } else {
    start.folder = GetDrivePart(path);
    start.fileName = GetAfterDrivePart(path);
  }
  return start;
}

EnKeyAction DecideConditionKey(EnConditionKey key, bool modifierHeld, EnConditionControl focus, bool browseEnabled) {
  // The modifier is tested before the key, so Shift+Enter or Ctrl+F12 never reach the dialog's own
  // handling.
  if (modifierHeld) return EnKeyAction::PassOn;
  if (key == EnConditionKey::F12) return EnKeyAction::Execute;
  if (key != EnConditionKey::Enter) return EnKeyAction::PassOn;
  // A host's fixed path disables the path field's way on: Enter goes straight to execute.
  switch (focus) {
    case EnConditionControl::StartMonth:
      return EnKeyAction::PutBackEndMonth;
    case EnConditionControl::EndMonth:
      // With browsing disabled, Enter skips both the path field and the browse button.
      return browseEnabled ? EnKeyAction::PutBackOutputPath : EnKeyAction::FocusExecute;
    case EnConditionControl::OutputPath:
      return browseEnabled ? EnKeyAction::FocusBrowse : EnKeyAction::FocusExecute;
    case EnConditionControl::Browse:
      return EnKeyAction::Browse;
    case EnConditionControl::Execute:
      return EnKeyAction::Execute;
    case EnConditionControl::Other:
      break;
  }
  // Other, and any key other than Enter or F12 already returned above, is left to the dialog
  // manager.
  return EnKeyAction::PassOn;
}
