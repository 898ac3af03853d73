/*
 * Tax-settings object: SetCurDataID stores a data-set identifier, and Get finds that data set and
 * reports its tax flag in a record whose other bytes are zero. AttachSetMgr only checks that the
 * model loaded and that the pointer is non-null.
 */
#include "platform/ClSetShohizei.h"

#include <cstring>
#include <string>

#include "ClStandinModel.h"
#include "ClStandinText.h"
#include "ClStandinTrace.h"
#include "StandinAnswer.h"
#include "platform/StSHOHIZEIINFO.h"

ClSetShohizei::ClSetShohizei() : m_szDataID{} {}

ClSetShohizei::~ClSetShohizei() = default;

int32_t ClSetShohizei::AttachSetMgr(ClSetMgr* pSetMgr) {
  ClStandinModel::Instance().Trace("AttachSetMgr ClSetShohizei");
  if (!ClStandinModel::Instance().IsLoaded()) return standin::kAnswerNotLoaded;
  return pSetMgr == nullptr ? standin::kAnswerBadArgument : standin::kAnswerOk;
}

int32_t ClSetShohizei::SetCurDataID(const char* pszDataID) {
  ClStandinModel& model = ClStandinModel::Instance();
  const std::string id = ClStandinText::FromField(pszDataID, sizeof(m_szDataID));
  model.Trace("SetCurDataID ClSetShohizei " + ClStandinTrace::Cp932Word(id));
  if (pszDataID == nullptr) return standin::kAnswerBadArgument;
  // Cut like the record's identifier, so that the identifier finds its data set.
  ClStandinText::CopyToField(m_szDataID, id);
  // The identifier is stored before this check, so it is kept even when the answer is
  // kAnswerNotLoaded.
  return ClStandinModel::Instance().IsLoaded() ? standin::kAnswerOk : standin::kAnswerNotLoaded;
}

int32_t ClSetShohizei::Get(StSHOHIZEIINFO* pInfo) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("Get");
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return standin::kAnswerNotLoaded;
  if (pInfo == nullptr) return standin::kAnswerBadArgument;
  const ClStandinContent::DataSet* dataSet =
      content->FindDataSetById(ClStandinText::FromField(m_szDataID, sizeof(m_szDataID) - 1));
  if (dataSet == nullptr) return standin::kAnswerNotFound;
  // This answer leaves *pInfo untouched, because the zeroing comes after it.
  if (!dataSet->taxReadable) return standin::kAnswerUnreadable;
  std::memset(pInfo, 0, sizeof(*pInfo));
  pInfo->cTaxFlag = dataSet->taxFlag ? 1 : 0;
  return standin::kAnswerOk;
}
