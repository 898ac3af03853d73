/*
 * Base calls of the saved-data objects: each traces itself through the shared model and answers
 * with a standin status code. Attaching a set manager or an option link only checks that the model
 * loaded and that the pointer is non-null. SetCurDataID keeps the identifier that later lookups by
 * identifier use.
 */
#include <string>

#include "ClStandinModel.h"
#include "ClStandinText.h"
#include "ClStandinTrace.h"
#include "StandinAnswer.h"
#include "platform/ClSaveKessansho.h"

ClSaveBase::~ClSaveBase() = default;

int32_t ClSaveBase::AttachSetMgr(ClSetMgr* pSetMgr) {
  ClStandinModel::Instance().Trace("AttachSetMgr ClSaveBase");
  if (!ClStandinModel::Instance().IsLoaded()) return standin::kAnswerNotLoaded;
  return pSetMgr == nullptr ? standin::kAnswerBadArgument : standin::kAnswerOk;
}

int32_t ClSaveBase::SetCurDataID(const char* pszDataID) {
  const std::string id = ClStandinText::FromField(pszDataID, sizeof(m_szDataID));
  ClStandinModel::Instance().Trace("SetCurDataID ClSaveBase " + ClStandinTrace::Cp932Word(id));
  if (pszDataID == nullptr) return standin::kAnswerBadArgument;
  // Cut like the record's identifier, so that the identifier finds its data set.
  ClStandinText::CopyToField(m_szDataID, id);
  // The identifier is stored before this check, so it is kept even when the answer is
  // kAnswerNotLoaded.
  return ClStandinModel::Instance().IsLoaded() ? standin::kAnswerOk : standin::kAnswerNotLoaded;
}

int32_t ClSaveBase::AttachOptLink(ClOptLink* pOptLink) {
  ClStandinModel::Instance().Trace("AttachOptLink ClSaveBase");
  if (!ClStandinModel::Instance().IsLoaded()) return standin::kAnswerNotLoaded;
  return pOptLink == nullptr ? standin::kAnswerBadArgument : standin::kAnswerOk;
}
