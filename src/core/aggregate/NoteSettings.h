#pragma once
#include <array>
#include <cstddef>
#include <string>

// The saved statement settings and notes settings, as the accounting application keeps them:
// key=value texts with one "[Note_..." section per notes section.

// One display flag per notes section, in the order of the sections.
constexpr std::size_t kNoteDispCount = 50;
using NoteDisplayFlags = std::array<signed char, kNoteDispCount>;

// True when the notes settings' "InputMode" holds a positive number: the notes were entered.
[[nodiscard]] bool ParseInputMode(const std::string& notesSettings);

// True when the statement settings' "Note=" holds a positive number: the notes are to be output.
[[nodiscard]] bool ParseNoteOn(const std::string& statementSettings);

// Stores the "Disp=" value of each notes section, in section order, into the flags (low 8 bits
// of the number). Entries of missing sections keep their value; sections beyond the flags are
// ignored.
void ParseNoteDisp(const std::string& notesSettings, NoteDisplayFlags& flags);
