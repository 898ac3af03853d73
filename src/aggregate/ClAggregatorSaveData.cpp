// The saved statement settings, notes settings and notes text of the selected data set.
#include <cstring>
#include <new>
#include <string>

#include "aggregate/ClAggregator.h"
#include "aggregate/NoteSettings.h"
#include "platform/ClDataMgr.h"
#include "platform/ClLinkMgr.h"
#include "platform/ClSaveKessansho.h"
#include "platform/ClSetData.h"
#include "platform/StDATAINFO.h"

#ifdef _WIN32
#include <objbase.h>
#else
#include <cstdlib>
#endif

// Each call replaces the save-data reader, points it at the set manager, the selected data set and
// the option link, and then asks it for the block of kind sKind. It returns 1 only when a buffer
// is in *ppBuffer, and the caller must hand that buffer to ReleaseSaveData. On any failure it
// returns 0 and *ppBuffer is null.
int ClAggregator::ReadSaveData(int16_t sKind, unsigned char** ppBuffer, int32_t* plLength) {
  if (ppBuffer == nullptr) return 0;
  *ppBuffer = nullptr;
  delete m_pSave;
  m_pSave = new (std::nothrow) ClSaveKessansho();
  if (m_pSave == nullptr) return 0;

  ClDataMgr* manager = ClDataMgr::Inst();
  m_pSave->AttachSetMgr(manager->GetSetMgr());
  StDATAINFO selected;
  // Zeroed so that, when there is no data-set object, the ID passed on is all zero bytes and not
  // uninitialised stack.
  std::memset(&selected, 0, sizeof(selected));
  auto* setData = static_cast<ClSetData*>(manager->GetSetObject(kSetKindData, 1));
  if (setData != nullptr) setData->GetSelectedInfo(&selected);
  m_pSave->SetCurDataID(selected.szDataID);
  m_pSave->AttachOptLink(ClLinkMgr::Inst()->GetOptLink());

  int32_t length = 0;
  // A caller may pass no length pointer, in which case a local receives the length. A non-zero
  // result means failure, and any buffer handed over anyway is freed.
  if (m_pSave->GetDataType02(sKind, ppBuffer, plLength != nullptr ? plLength : &length) != 0) {
    ReleaseSaveData(*ppBuffer);
    *ppBuffer = nullptr;
    return 0;
  }
  // A success that delivers no buffer still counts as a failure.
  return *ppBuffer != nullptr ? 1 : 0;
}

void ClAggregator::ReleaseSaveData(unsigned char* pBuffer) {
  // Null is ignored, so callers may release unconditionally.
  if (pBuffer == nullptr) return;
  // The library hands its texts over from the task allocator; the native build's libraries
  // (the stand-in) take them from malloc.
#ifdef _WIN32
  CoTaskMemFree(pBuffer);
#else
  std::free(pBuffer);
#endif
}

// Text stays empty and false is returned whenever ReadSaveData fails.
bool ClAggregator::ReadSaveText(int16_t sKind, std::string& text) {
  text.clear();
  unsigned char* buffer = nullptr;
  int32_t length = 0;
  if (!ReadSaveData(sKind, &buffer, &length)) return false;
  // Read up to the terminating zero; the length is not trusted.
  text.assign(reinterpret_cast<const char*>(buffer));
  ReleaseSaveData(buffer);
  return true;
}

int ClAggregator::IsInputMode() {
  std::string settings;
  // Unreadable settings count as input mode off.
  if (!ReadSaveText(ClSaveKessansho::DataKind_NotesSettings, settings)) return 0;
  return ParseInputMode(settings);
}

int ClAggregator::IsNoteOn() {
  std::string settings;
  // The note switch comes from the statement block, not the notes-settings block.
  if (!ReadSaveText(ClSaveKessansho::DataKind_Statement, settings)) return 0;
  return ParseNoteOn(settings);
}

void ClAggregator::GetNoteDisp(signed char (&disp)[kNoteDispCount]) {
  std::string settings;
  // On a failed read, disp keeps whatever the caller put in it.
  if (!ReadSaveText(ClSaveKessansho::DataKind_NotesSettings, settings)) return;
  ParseNoteDisp(settings, disp);
}

int ClAggregator::GetNoteText(std::string& text) {
  // Always returns 1; a failed read only leaves text empty.
  ReadSaveText(ClSaveKessansho::DataKind_NotesText, text);
  return 1;
}
