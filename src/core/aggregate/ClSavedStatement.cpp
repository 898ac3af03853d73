#include "aggregate/ClSavedStatement.h"

#include <new>

#include "aggregate/SelectedDataBinding.h"
#include "platform/ClSaveDataBuffer.h"
#include "platform/ClSaveKessansho.h"

ClSavedStatement::ClSavedStatement() = default;

ClSavedStatement::~ClSavedStatement() = default;

int ClSavedStatement::ReadSaveData(int16_t sKind, ClSaveDataBuffer& buffer) {
  buffer.Release();
  // The object before goes first: the library binds one saved statement at a time.
  m_save.reset();
  m_save.reset(new (std::nothrow) ClSaveKessansho());
  if (!m_save) return 0;
  BindToSelectedData(*m_save);
  int32_t length = 0;
  if (m_save->GetDataType02(sKind, buffer.Receive(), &length) != 0) {
    buffer.Release();
    return 0;
  }
  return buffer.Get() != nullptr ? 1 : 0;
}

bool ClSavedStatement::ReadSaveText(int16_t sKind, std::string& text) {
  text.clear();
  ClSaveDataBuffer buffer;
  if (!ReadSaveData(sKind, buffer)) return false;
  // Read up to the terminating zero; the length is not trusted.
  text.assign(reinterpret_cast<const char*>(buffer.Get()));
  return true;
}

int ClSavedStatement::IsInputMode() {
  std::string settings;
  if (!ReadSaveText(ClSaveKessansho::DataKind_NotesSettings, settings)) return 0;
  return ParseInputMode(settings);
}

int ClSavedStatement::IsNoteOn() {
  std::string settings;
  if (!ReadSaveText(ClSaveKessansho::DataKind_Statement, settings)) return 0;
  return ParseNoteOn(settings);
}

void ClSavedStatement::GetNoteDisp(NoteDisplayFlags& flags) {
  std::string settings;
  if (!ReadSaveText(ClSaveKessansho::DataKind_NotesSettings, settings)) return;
  ParseNoteDisp(settings, flags);
}

int ClSavedStatement::GetNoteText(std::string& text) {
  ReadSaveText(ClSaveKessansho::DataKind_NotesText, text);
  return 1;
}
