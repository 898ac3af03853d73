/*
 * Wraps edit, button and progress-bar messages as methods. Each one sends one or two messages to
 * the attached window and keeps no state of its own.
 */
#include "framework/ClControls.h"

#include <commctrl.h>

void ClEdit::LimitText(int maxChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }

void ClEdit::SelectAll() {
  // A selection from 0 to -1 covers the whole text.
  SendMessage(EM_SETSEL, 0, -1);
  SendMessage(EM_SCROLLCARET);
}

void ClEdit::SetCaret(int position) {
  // An equal start and end leave no selection, only a caret at that position.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(position), position);
  SendMessage(EM_SCROLLCARET);
}

bool ClEdit::GetModify() const { return SendMessage(EM_GETMODIFY) != 0; }

void ClEdit::SetModify(bool modified) { SendMessage(EM_SETMODIFY, modified ? TRUE : FALSE); }

void ClButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }

// MAKELPARAM packs each bound into 16 bits.
void ClProgressCtrl::SetRange(int low, int high) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(low, high)); }

void ClProgressCtrl::SetStep(int step) { SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step)); }

void ClProgressCtrl::SetPos(int position) { SendMessage(PBM_SETPOS, static_cast<WPARAM>(position)); }
