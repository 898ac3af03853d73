/*
 * Shows the program's messages in the system's message box. The asserts tie the style and answer
 * constants to the system's values, so both pass through unconverted.
 */
#include "app/ClWinMessageBox.h"

#include "framework/MessageBox.h"

static_assert(kMessageStyleWarningOk == (MB_OK | MB_ICONWARNING), "the warning style is the system's");
static_assert(kMessageStyleQuestionYesNo == (MB_YESNO | MB_ICONQUESTION), "the question style is the system's");
static_assert(kMessageStyleInformationOk == (MB_OK | MB_ICONINFORMATION), "the notice style is the system's");
static_assert(kMessageAnswerYes == IDYES, "the Yes answer is the system's");

// The answer is the system's button id, which compares directly with kMessageAnswerYes.
int ClWinMessageBox::Show(HWND hOwner, const std::string& text, const char* caption, uint32_t style) {
  return ShowMessageBox(hOwner, text, caption, style);
}
