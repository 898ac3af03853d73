#include "message/ClMessageBox.h"

// An OK box has one answer, so there is nothing to examine.
void ClMessageBox::Warn(HWND hOwner, const std::string& text) {
  static_cast<void>(Show(hOwner, text, kMessageCaption, kMessageStyleWarningOk));
}

bool ClMessageBox::Ask(HWND hOwner, const std::string& text) {
  return Show(hOwner, text, kMessageCaption, kMessageStyleQuestionYesNo) == kMessageAnswerYes;
}

void ClMessageBox::Inform(HWND hOwner, const std::string& text) {
  static_cast<void>(Show(hOwner, text, kMessageCaption, kMessageStyleInformationOk));
}
