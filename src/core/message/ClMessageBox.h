#pragma once
#include <cstdint>
#include <string>

#include "platform/WindowHandle.h"

// The program's one caption, on every message box and as the title the link library shows.
constexpr char kMessageCaption[] = "決算書";

// The message-box styles and answer of the system, as numbers the portable core can hold.
constexpr uint32_t kMessageStyleWarningOk = 0x30;      // MB_OK | MB_ICONWARNING
constexpr uint32_t kMessageStyleQuestionYesNo = 0x24;  // MB_YESNO | MB_ICONQUESTION
constexpr uint32_t kMessageStyleInformationOk = 0x40;  // MB_OK | MB_ICONINFORMATION
constexpr int kMessageAnswerYes = 6;                   // IDYES

// Every message box of the program goes through here, so that the caption and the icon follow
// from what a box says: a refusal or failure warns, a confirmation asks Yes or No, a completion
// or cancellation notice informs. Implementations only show the box they are given: the system's
// message box, the accounting library's, or a recorder in tests.
class ClMessageBox {
public:
  virtual ~ClMessageBox() = default;

  // A refusal or a failure: warning icon, OK.
  void Warn(HWND hOwner, const std::string& text);
  // A confirmation: question icon, Yes and No. True when the user answered Yes.
  [[nodiscard]] bool Ask(HWND hOwner, const std::string& text);
  // A completion or cancellation notice: information icon, OK.
  void Inform(HWND hOwner, const std::string& text);

protected:
  // Shows one box and answers the button the user pressed.
  virtual int Show(HWND hOwner, const std::string& text, const char* caption, uint32_t style) = 0;
};
