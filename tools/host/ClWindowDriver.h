#pragma once
// Drives the windows of one export program from outside, as a person at the keyboard would:
// controls are read and set with messages, buttons pressed with posted clicks, keys posted to
// the focused control so that they pass through the program's own message loop.
#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

enum class EnIconKind { None, Warning, Question, Information, Error, Unknown };

struct StMessageBox {
  HWND window = nullptr;
  HWND owner = nullptr;       // GetWindow(GW_OWNER)
  std::wstring caption;
  std::wstring text;
  std::vector<int> buttons;   // ids of the visible buttons (IDOK, IDYES, IDNO, ...)
  EnIconKind icon = EnIconKind::None;

  bool HasButton(int id) const;
};

class ClWindowDriver {
public:
  // Caption of every message box of the program.
  static const wchar_t kMessageBoxCaption[];
  static const wchar_t kDialogClass[];

  // `sendTimeoutMs` bounds every message sent to the program, so that a busy program cannot
  // hang the host.
  explicit ClWindowDriver(DWORD processId, DWORD sendTimeoutMs = 5000);

  DWORD ProcessId() const { return m_processId; }

  // A visible top-level window of the program whose class is `className` (empty: any) and
  // whose caption starts with `captionPrefix`; nullptr when there is none.
  HWND FindTopWindow(const std::wstring& captionPrefix, const std::wstring& className) const;
  // The same, waiting for it until `timeoutMs` passed.
  HWND WaitTopWindow(const std::wstring& captionPrefix, const std::wstring& className,
                     DWORD timeoutMs) const;
  // True when `window` was destroyed or hidden within `timeoutMs`.
  bool WaitGone(HWND window, DWORD timeoutMs) const;

  HWND Control(HWND dialog, int id) const { return GetDlgItem(dialog, id); }
  // WM_GETTEXT; nullopt when the control is missing or the program did not answer.
  std::optional<std::wstring> GetText(HWND dialog, int id) const;
  bool SetText(HWND dialog, int id, const std::wstring& text) const;
  bool IsEnabled(HWND dialog, int id) const;
  bool IsChecked(HWND dialog, int id) const;

  // Posts BM_CLICK and returns at once: a click that opens a message box would block a send
  // until the box is closed.
  bool Click(HWND dialog, int id) const;
  // Posts WM_COMMAND(id, BN_CLICKED) to the dialog, for a button that ignores BM_CLICK.
  bool PostCommand(HWND dialog, int id) const;
  // Clicks a radio button and waits until it shows as checked.
  bool SelectRadio(HWND dialog, int id, DWORD timeoutMs) const;

  // The window that has the keyboard focus in the GUI thread owning `anyWindowOfThread`.
  HWND FocusedWindow(HWND anyWindowOfThread) const;
  // Id of the control of `dialog` that has the focus; 0 when the focus is elsewhere.
  int FocusedControlId(HWND dialog) const;
  bool WaitFocus(HWND dialog, int id, DWORD timeoutMs) const;
  // EM_GETSEL covers the whole text (an empty text counts as selected).
  bool IsWholeTextSelected(HWND dialog, int id) const;
  // Posts WM_KEYDOWN and WM_KEYUP for `virtualKey` to the focused window of that thread
  // (to `anyWindowOfThread` itself when nothing has the focus).
  bool PostKey(HWND anyWindowOfThread, UINT virtualKey) const;

  // A visible message box of the program with caption `caption` that was not answered
  // through this driver yet.
  std::optional<StMessageBox> FindMessageBox(
      const std::wstring& caption = kMessageBoxCaption) const;
  std::optional<StMessageBox> WaitMessageBox(
      DWORD timeoutMs, const std::wstring& caption = kMessageBoxCaption) const;
  // Presses button `buttonId` of the box and waits until the box is gone.
  bool Answer(const StMessageBox& box, int buttonId, DWORD timeoutMs);

  static std::wstring WindowText(HWND window);
  static std::wstring ClassName(HWND window);
  // Kind of the box's icon: by handle where system icons are shared (Windows), else by the
  // property the icon probe left (Wine, see ClIconProbe); Unknown when neither tells.
  EnIconKind IconKind(HWND messageBox) const;

private:
  std::vector<HWND> TopWindows() const;
  std::optional<StMessageBox> ReadMessageBox(HWND window) const;
  bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) const;

  DWORD m_processId;
  DWORD m_sendTimeoutMs;
  std::set<HWND> m_answered;
};

// Lower-case name of an icon kind, for printing.
const char* IconKindName(EnIconKind kind);
