/*
 * Saved-data object that hands stored texts to the caller. Its nothrow operator new reads the
 * selected data set's faults, so a test can make creation fail; every creation and deletion is
 * traced. GetDataType02 finds the data set named by m_szDataID, picks one of three optional texts
 * by kind, and returns a zero-terminated copy that the caller releases.
 */
#include "platform/ClSaveKessansho.h"

#include <optional>
#include <string>

#include "ClStandinMemory.h"
#include "ClStandinModel.h"
#include "ClStandinText.h"
#include "StandinAnswer.h"

ClSaveKessansho::ClSaveKessansho() = default;

ClSaveKessansho::~ClSaveKessansho() = default;

void* ClSaveKessansho::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ClStandinModel& model = ClStandinModel::Instance();
  const ClStandinContent* content = model.Content();
  const ClStandinContent::DataSet* selected = content == nullptr ? nullptr : content->SelectedDataSet();
  // Answering null is how the nothrow form reports failure, so the caller sees the same thing as
  // running out of memory.
  if (selected != nullptr && selected->faults.saveCreateFails) {
    model.Trace("new ClSaveKessansho failed");
    return nullptr;
  }
  model.Trace("new ClSaveKessansho");
  return ::operator new(size, std::nothrow);
}

void ClSaveKessansho::operator delete(void* p) noexcept {
  if (p == nullptr) return;
  ClStandinModel::Instance().Trace("delete ClSaveKessansho");
  ::operator delete(p);
}

int32_t ClSaveKessansho::GetDataType02(int16_t sKind, unsigned char** ppBuffer, int32_t* plLength) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("GetDataType02 " + std::to_string(sKind));
  if (ppBuffer == nullptr) return standin::kAnswerBadArgument;
  *ppBuffer = nullptr;
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return standin::kAnswerNotLoaded;
  const ClStandinContent::DataSet* dataSet =
      content->FindDataSetById(ClStandinText::FromField(m_szDataID, sizeof(m_szDataID)));
  if (dataSet == nullptr) return standin::kAnswerNotFound;
  const std::optional<std::string>* text = nullptr;
  switch (sKind) {
    case DataKind_Statement: text = &dataSet->statement; break;
    case DataKind_NotesSettings: text = &dataSet->notesSettings; break;
    case DataKind_NotesText: text = &dataSet->notesText; break;
    default: return standin::kAnswerBadArgument;
  }
  if (!text->has_value()) return standin::kAnswerNotFound;
  unsigned char* buffer = ClStandinMemory::AllocText(**text);
  if (buffer == nullptr) return standin::kAnswerNoMemory;
  *ppBuffer = buffer;
  // The length leaves out the terminator that AllocText adds: a 5-byte text gives a 6-byte buffer
  // and *plLength 5.
  if (plLength != nullptr) *plLength = static_cast<int32_t>((*text)->size());
  return standin::kAnswerOk;
}
