#include "aggregate/ClSavedStatement.h"

#include <new>

#include "aggregate/SelectedDataBinding.h"
#include "platform/ClSaveDataBuffer.h"
#include "platform/ClSaveKessansho.h"

ClSavedStatement::ClSavedStatement() = default;

ClSavedStatement::~ClSavedStatement() = default;

bool ClSavedStatement::ReadSaveData(int16_t sKind, ClSaveDataBuffer& buffer) {
  buffer.Release();
  // The object before goes first: the library binds one saved statement at a time.
  m_save.reset();
  m_save.reset(new (std::nothrow) ClSaveKessansho());
  if (!m_save) return false;
  BindToSelectedData(*m_save);
  int32_t length = 0;
  if (m_save->GetDataType02(sKind, buffer.Receive(), &length) != 0) {
    buffer.Release();
    return false;
  }
  return buffer.Get() != nullptr;
}

bool ClSavedStatement::ReadSaveText(int16_t sKind, std::string& text) {
  text.clear();
  ClSaveDataBuffer buffer;
  if (!ReadSaveData(sKind, buffer)) return false;
  // Read up to the terminating zero; the length is not trusted.
  text.assign(reinterpret_cast<const char*>(buffer.Get()));
  return true;
}

bool ClSavedStatement::IsInputMode() {
  std::string settings;
  if (!ReadSaveText(ClSaveKessansho::DataKind_NotesSettings, settings)) return false;
  return ParseInputMode(settings);
}

bool ClSavedStatement::IsNoteOn() {
  std::string settings;
  if (!ReadSaveText(ClSaveKessansho::DataKind_Statement, settings)) return false;
  return ParseNoteOn(settings);
}

void ClSavedStatement::GetNoteDisp(NoteDisplayFlags& flags) {
  std::string settings;
  if (!ReadSaveText(ClSaveKessansho::DataKind_NotesSettings, settings)) return;
  ParseNoteDisp(settings, flags);
}

std::string ClSavedStatement::GetNoteText() {
  std::string text;
  // Without a saved text the notes are empty, which is what the list of notes then shows.
  static_cast<void>(ReadSaveText(ClSaveKessansho::DataKind_NotesText, text));
  return text;
}
