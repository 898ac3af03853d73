/*
 * Stands in for an account-summary cursor over the data set named by the stored identifier.
 * SetCurDataID binds it, MoveReady checks the binding and stores the find conditions, and
 * GetSumCount and SetMovePos answer from the set. MoveNext copies one account per call into the
 * caller's record and advances the position. Each call traces itself, and faults configured on a
 * data set (failed creation, error codes, delay, crash) replace the normal answers.
 */
#include "platform/ClRuleKamoku.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "ClStandinModel.h"
#include "ClStandinText.h"
#include "ClStandinTrace.h"
#include "StandinAnswer.h"
#include "platform/StFINDINFO.h"
#include "platform/StKAMOKUSUMINFO.h"

namespace {

// An address no program owns: writing there is an access violation.
constexpr uintptr_t kUnmappedAddress = 0x10;

// Dies inside the library call, as a library with a bug would: no answer comes back.
void Crash(ClStandinContent::Crash crash) {
  // Crash::kException throws out of the call; any other kind that reaches here writes to the
  // unmapped address below.
  if (crash == ClStandinContent::Crash::kException) throw std::runtime_error("stand-in: MoveNext threw");
  // Read through a volatile so that the compiler cannot see which address it is.
  volatile uintptr_t address = kUnmappedAddress;
  *reinterpret_cast<volatile int32_t*>(address) = 0;
}

// Records carry the account code in ten-thousandths, like amounts.
constexpr int32_t kAccountCodeScale = 10000;

// The identifier is cut to the field's size first, so the lookup matches how SetCurDataID stored
// it; no loaded content means no data set.
const ClStandinContent::DataSet* BoundDataSet(const ClStandinContent* content, const char* dataId, std::size_t size) {
  return content == nullptr ? nullptr : content->FindDataSetById(ClStandinText::FromField(dataId, size));
}

void FillRecord(const ClStandinContent::Account& account, StKAMOKUSUMINFO* info) {
  // Zeroing first leaves the unused bytes of the fixed text fields, and any member not set below,
  // at zero.
  std::memset(info, 0, sizeof(*info));
  // For example, account code 512 is written as 5120000.
  info->lKamokuCode = account.code * kAccountCodeScale;
  ClStandinText::CopyToField(info->szName, account.name);
  ClStandinText::CopyToField(info->szShortName, account.altName);
  info->cKind = account.kind;
  // A debit-side account is flagged 1, any other 0.
  info->cSide = account.debitSide ? 1 : 0;
  info->ulNature = account.nature;
  // Each of the kPeriodSlots period slots takes the debit and credit of both amount sets.
  for (int slot = 0; slot < kPeriodSlots; ++slot) {
    info->llDebit0[slot] = account.set0.debit[static_cast<std::size_t>(slot)];
    info->llCredit0[slot] = account.set0.credit[static_cast<std::size_t>(slot)];
    info->llDebit1[slot] = account.set1.debit[static_cast<std::size_t>(slot)];
    info->llCredit1[slot] = account.set1.credit[static_cast<std::size_t>(slot)];
  }
}

// "17:4:2:1:1": item, comparison, value type, value and join of one find condition.
std::string FindItemWord(const StFINDITEM& item) {
  return std::to_string(item.lItem) + ":" + std::to_string(item.sCompare) + ":" + std::to_string(item.sValueType) +
         ":" + std::to_string(item.sValue) + ":" + std::to_string(item.sJoin);
}

}  // namespace

ClRuleKamoku::ClRuleKamoku() = default;

ClRuleKamoku::~ClRuleKamoku() = default;

// When the selected data set sets ruleCreateFails, this nothrow new answers null without
// allocating; otherwise the global nothrow new supplies the memory.
void* ClRuleKamoku::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ClStandinModel& model = ClStandinModel::Instance();
  const ClStandinContent* content = model.Content();
  const ClStandinContent::DataSet* selected = content == nullptr ? nullptr : content->SelectedDataSet();
  if (selected != nullptr && selected->faults.ruleCreateFails) {
    model.Trace("new ClRuleKamoku failed");
    return nullptr;
  }
  model.Trace("new ClRuleKamoku");
  return ::operator new(size, std::nothrow);
}

// A null pointer returns before tracing, so deleting null leaves no trace line.
void ClRuleKamoku::operator delete(void* p) noexcept {
  if (p == nullptr) return;
  ClStandinModel::Instance().Trace("delete ClRuleKamoku");
  ::operator delete(p);
}

// The set manager is only checked for null; the object does not keep it.
int32_t ClRuleKamoku::AttachSetMgr(ClSetMgr* pSetMgr) {
  ClStandinModel::Instance().Trace("AttachSetMgr ClRuleKamoku");
  if (!ClStandinModel::Instance().IsLoaded()) return standin::kAnswerNotLoaded;
  return pSetMgr == nullptr ? standin::kAnswerBadArgument : standin::kAnswerOk;
}

int32_t ClRuleKamoku::SetCurDataID(const char* pszDataID) {
  const std::string id = ClStandinText::FromField(pszDataID, sizeof(m_szDataID));
  ClStandinModel::Instance().Trace("SetCurDataID ClRuleKamoku " + ClStandinTrace::Cp932Word(id));
  if (pszDataID == nullptr) return standin::kAnswerBadArgument;
  // Cut like the record's identifier, so that the identifier finds its data set.
  ClStandinText::CopyToField(m_szDataID, id);
  // The identifier is kept even when no data is loaded; only the answer tells the caller.
  return ClStandinModel::Instance().IsLoaded() ? standin::kAnswerOk : standin::kAnswerNotLoaded;
}

int32_t ClRuleKamoku::AttachOptLink(ClOptLink* pOptLink) {
  ClStandinModel::Instance().Trace("AttachOptLink ClRuleKamoku");
  if (!ClStandinModel::Instance().IsLoaded()) return standin::kAnswerNotLoaded;
  return pOptLink == nullptr ? standin::kAnswerBadArgument : standin::kAnswerOk;
}

int32_t ClRuleKamoku::MoveReady(int16_t sBase, int16_t sBmn, int16_t sDisptype, const StFINDINFO* pFind,
                                const StBUMONINFO* pBumon, int16_t sPast) {
  ClStandinModel& model = ClStandinModel::Instance();
  // Each find condition is traced as item:compare:valueType:value:join, with commas between
  // conditions; a null find shows as null.
  std::string find = "null";
  if (pFind != nullptr) {
    find.clear();
    for (const StFINDITEM& item : pFind->aItem) find += (find.empty() ? "" : ",") + FindItemWord(item);
  }
  model.Trace("MoveReady base=" + std::to_string(sBase) + " bmn=" + std::to_string(sBmn) +
              " disp=" + std::to_string(sDisptype) + " past=" + std::to_string(sPast) +
              " bumon=" + ClStandinTrace::Presence(pBumon) + " find=" + find);
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return standin::kAnswerNotLoaded;
  // The order of checks decides the answer: no data first, then a null find, then an identifier
  // with no data set.
  if (pFind == nullptr) return standin::kAnswerBadArgument;
  if (BoundDataSet(content, m_szDataID, sizeof(m_szDataID)) == nullptr) return standin::kAnswerNotFound;
  // The find conditions go to the shared model, not to this object, and the position restarts at
  // the first account.
  model.StoreFindInfo(*pFind);
  m_lPos = 0;
  return standin::kAnswerOk;
}

int32_t ClRuleKamoku::GetSumCount(int32_t* plCount) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("GetSumCount");
  // The data set is looked up before the content check, but the not-loaded answer still comes
  // before not-found.
  const ClStandinContent::DataSet* dataSet = BoundDataSet(model.Content(), m_szDataID, sizeof(m_szDataID));
  if (model.Content() == nullptr) return standin::kAnswerNotLoaded;
  if (dataSet == nullptr) return standin::kAnswerNotFound;
  // A configured error code comes before the null-pointer check, so it is answered even for a null
  // count.
  if (dataSet->faults.sumCountError != 0) return dataSet->faults.sumCountError;
  if (plCount == nullptr) return standin::kAnswerBadArgument;
  *plCount = static_cast<int32_t>(dataSet->accounts.size());
  return standin::kAnswerOk;
}

int32_t ClRuleKamoku::SetMovePos(int32_t lPos) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("SetMovePos " + std::to_string(lPos));
  const ClStandinContent::DataSet* dataSet = BoundDataSet(model.Content(), m_szDataID, sizeof(m_szDataID));
  if (model.Content() == nullptr) return standin::kAnswerNotLoaded;
  if (dataSet == nullptr) return standin::kAnswerNotFound;
  if (dataSet->faults.setMovePosError != 0) return dataSet->faults.setMovePosError;
  // A position equal to the account count is accepted, and the next MoveNext then answers
  // kMoveNextEnd; with 3 accounts, 0 to 3 pass and 4 is refused.
  if (lPos < 0 || static_cast<std::size_t>(lPos) > dataSet->accounts.size()) return standin::kAnswerBadArgument;
  m_lPos = lPos;
  return standin::kAnswerOk;
}

int32_t ClRuleKamoku::MoveNext(StKAMOKUSUMINFO* pInfo) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("MoveNext");
  const ClStandinContent::DataSet* dataSet = BoundDataSet(model.Content(), m_szDataID, sizeof(m_szDataID));
  if (model.Content() == nullptr) return standin::kAnswerNotLoaded;
  if (dataSet == nullptr) return standin::kAnswerNotFound;
  if (pInfo == nullptr) return standin::kAnswerBadArgument;
  // The configured delay comes before the crash and failure faults, so a slow call can also crash.
  if (dataSet->latency.moveNextMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(dataSet->latency.moveNextMs));
  if (dataSet->faults.crashInMoveNext != ClStandinContent::Crash::kNone) Crash(dataSet->faults.crashInMoveNext);
  // The failure position is compared with the cursor before it moves. With moveNextFailAt 2, the
  // third MoveNext after MoveReady answers moveNextError, and later calls keep answering it
  // because m_lPos does not advance.
  if (dataSet->faults.moveNextFailAt == m_lPos) return dataSet->faults.moveNextError;
  // Past the last account, or at a negative position, the cursor answers end without touching
  // pInfo.
  if (m_lPos < 0 || static_cast<std::size_t>(m_lPos) >= dataSet->accounts.size()) return kMoveNextEnd;
  FillRecord(dataSet->accounts[static_cast<std::size_t>(m_lPos)], pInfo);
  ++m_lPos;
  return standin::kAnswerOk;
}

// Nothing is released; the answer only reflects whether the data is loaded.
int32_t ClRuleKamoku::MoveFinish() {
  ClStandinModel::Instance().Trace("MoveFinish");
  return ClStandinModel::Instance().IsLoaded() ? standin::kAnswerOk : standin::kAnswerNotLoaded;
}
