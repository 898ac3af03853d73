#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "aggregate/NoteSettings.h"

class ClSaveDataBuffer;
class ClSaveKessansho;

// The selected data set's saved statement settings, notes settings and notes text, read
// through the accounting library. Every read binds a fresh saved-statement object; the last
// one stays until this reader goes.
class ClSavedStatement {
public:
  ClSavedStatement();
  ~ClSavedStatement();
  ClSavedStatement(const ClSavedStatement&) = delete;
  ClSavedStatement& operator=(const ClSavedStatement&) = delete;

  // True and a zero-terminated text in the buffer; false and an empty buffer when the library
  // delivered nothing.
  [[nodiscard]] bool ReadSaveData(int16_t sKind, ClSaveDataBuffer& buffer);
  // True when the notes settings say the notes were entered.
  [[nodiscard]] bool IsInputMode();
  // True when the statement settings ask for the notes.
  [[nodiscard]] bool IsNoteOn();
  // Fills the display flags of the notes sections from the notes settings; without settings
  // the flags stay as they are.
  void GetNoteDisp(NoteDisplayFlags& flags);
  // The saved notes text, empty when there is none.
  std::string GetNoteText();

private:
  // The whole saved text of the kind; false when the library delivered nothing.
  [[nodiscard]] bool ReadSaveText(int16_t sKind, std::string& text);

  std::unique_ptr<ClSaveKessansho> m_save;
};
