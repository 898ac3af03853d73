#pragma once
#include "framework/ClWnd.h"

// Edit control.
class ClEdit : public ClWnd {
public:
  void LimitText(int maxChars);
  // Selects the whole text and scrolls the caret into view.
  void SelectAll();
  // Puts the caret at a character position, nothing selected.
  void SetCaret(int position);
  // Whether the user changed the text since the program last set it.
  bool GetModify() const;
  void SetModify(bool modified);
};

// Push button, radio button or group box.
class ClButton : public ClWnd {
public:
  void SetCheck(int check);
};

// Progress bar.
class ClProgressCtrl : public ClWnd {
public:
  void SetRange(int low, int high);
  void SetStep(int step);
  void SetPos(int position);
};
