/*
 * Data-set enumeration through the shared model. GetDatCursor opens a cursor and ReadyDat rewinds
 * it to the first data set. WalkDat then fills one record per call until it answers
 * kAnswerNoMoreData, and ReleaseDatCursor drops the cursor. GetSelectedInfo fills the same record
 * for the current user's selected data set. FillRecord builds every record and zeroes the whole
 * structure first.
 */
#include "platform/ClSetData.h"

#include <cstring>
#include <string>

#include "ClStandinModel.h"
#include "ClStandinText.h"
#include "ClStandinTrace.h"
#include "StandinAnswer.h"
#include "platform/StDATAINFO.h"

namespace {

// The data set's record as the data manager delivers it; bytes the stand-in has no value for
// stay zero.
void FillRecord(const ClStandinContent::DataSet& dataSet, StDATAINFO* info) {
  std::memset(info, 0, sizeof(*info));
  ClStandinText::CopyToField(info->szDataID, dataSet.id);
  info->lDataNo = dataSet.number;
  ClStandinText::CopyToField(info->szCompanyName, dataSet.company);
  info->lStartDate = dataSet.fiscalStart;
  info->lEndDate = dataSet.fiscalEnd;
  // Flags are stored as the integers 1 or 0.
  info->lCostReport = dataSet.costOfGoodsManufactured ? 1 : 0;
  info->lInterimClosing = dataSet.interimClosing ? 1 : 0;
  info->sIntroMonth = dataSet.introMonth;
  info->cCompaniesAct = dataSet.companiesAct ? 1 : 0;
}

}  // namespace

ClSetData::ClSetData() = default;

ClSetData::~ClSetData() = default;

int32_t ClSetData::GetDatCursor(int32_t* pCursor) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("GetDatCursor");
  if (model.Content() == nullptr) return standin::kAnswerNotLoaded;
  if (pCursor == nullptr) return standin::kAnswerBadArgument;
  *pCursor = model.OpenCursor();
  return standin::kAnswerOk;
}

int32_t ClSetData::ReadyDat(int32_t cursor, int32_t option) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("ReadyDat " + std::to_string(cursor) + " " + std::to_string(option));
  if (model.Content() == nullptr) return standin::kAnswerNotLoaded;
  // option is only traced; the answer depends only on whether the cursor is open.
  return model.RewindCursor(cursor) ? standin::kAnswerOk : standin::kAnswerNotFound;
}

int32_t ClSetData::WalkDat(StDATAINFO* pInfo, int32_t cursor) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("WalkDat");
  // Counted before any check, so calls that fail are counted too; tests read the count through
  // WalkDatCalls.
  model.CountWalkDat();
  if (model.Content() == nullptr) return standin::kAnswerNotLoaded;
  if (pInfo == nullptr) return standin::kAnswerBadArgument;
  bool known = false;
  const ClStandinContent::DataSet* dataSet = model.WalkCursor(cursor, &known);
  // An unknown or released cursor answers kAnswerNotFound. A known cursor at its end answers
  // kAnswerNoMoreData instead.
  if (!known) return standin::kAnswerNotFound;
  if (dataSet == nullptr) return standin::kAnswerNoMoreData;
  FillRecord(*dataSet, pInfo);
  return standin::kAnswerOk;
}

int32_t ClSetData::ReleaseDatCursor(int32_t cursor) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("ReleaseDatCursor " + std::to_string(cursor));
  // Loading is not checked, so a cursor can be released whatever state the model is in.
  return model.CloseCursor(cursor) ? standin::kAnswerOk : standin::kAnswerNotFound;
}

int32_t ClSetData::GetSelectedInfo(StDATAINFO* pInfo) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("GetSelectedInfo");
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return standin::kAnswerNotLoaded;
  if (pInfo == nullptr) return standin::kAnswerBadArgument;
  const ClStandinContent::DataSet* dataSet = content->SelectedDataSet();
  if (dataSet == nullptr) return standin::kAnswerNotFound;
  FillRecord(*dataSet, pInfo);
  return standin::kAnswerOk;
}
