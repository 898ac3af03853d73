#include "ClWindowDriver.h"

#include "ClMessagePump.h"
#include "IconProbe.h"

#include <algorithm>

const wchar_t ClWindowDriver::kMessageBoxCaption[] = L"決算書";
const wchar_t ClWindowDriver::kDialogClass[] = L"#32770";

namespace {

struct StEnumTop {
  DWORD processId;
  std::vector<HWND>* windows;
};

BOOL CALLBACK CollectTop(HWND window, LPARAM param)
{
  auto* state = reinterpret_cast<StEnumTop*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == state->processId && IsWindowVisible(window)) {
    state->windows->push_back(window);
  }
  return TRUE;
}

BOOL CALLBACK CollectChildren(HWND window, LPARAM param)
{
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

std::vector<HWND> DirectChildren(HWND parent)
{
  std::vector<HWND> all;
  EnumChildWindows(parent, &CollectChildren, reinterpret_cast<LPARAM>(&all));
  all.erase(std::remove_if(all.begin(), all.end(),
                           [parent](HWND w) { return GetParent(w) != parent; }),
            all.end());
  return all;
}

bool IsClass(HWND window, const wchar_t* name)
{
  return CompareStringOrdinal(ClWindowDriver::ClassName(window).c_str(), -1, name, -1, TRUE) ==
         CSTR_EQUAL;
}

bool IsIconStatic(HWND window)
{
  return IsClass(window, L"Static") &&
         (GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

bool IsExtendedKey(UINT vk)
{
  switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_DIVIDE: case VK_NUMLOCK:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool StMessageBox::HasButton(int id) const
{
  return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

ClWindowDriver::ClWindowDriver(DWORD processId, DWORD sendTimeoutMs)
    : m_processId(processId), m_sendTimeoutMs(sendTimeoutMs)
{
}

std::wstring ClWindowDriver::WindowText(HWND window)
{
  // For a top-level window GetWindowTextW reads the caption the system keeps, without
  // sending anything to the program.
  wchar_t buffer[512];
  const int length = GetWindowTextW(window, buffer, static_cast<int>(std::size(buffer)));
  return std::wstring(buffer, static_cast<size_t>(std::max(length, 0)));
}

std::wstring ClWindowDriver::ClassName(HWND window)
{
  wchar_t buffer[256];
  const int length = GetClassNameW(window, buffer, static_cast<int>(std::size(buffer)));
  return std::wstring(buffer, static_cast<size_t>(std::max(length, 0)));
}

std::vector<HWND> ClWindowDriver::TopWindows() const
{
  std::vector<HWND> windows;
  StEnumTop state{m_processId, &windows};
  EnumWindows(&CollectTop, reinterpret_cast<LPARAM>(&state));
  return windows;
}

HWND ClWindowDriver::FindTopWindow(const std::wstring& captionPrefix,
                                   const std::wstring& className) const
{
  for (HWND window : TopWindows()) {
    if (!className.empty() && !IsClass(window, className.c_str())) {
      continue;
    }
    if (WindowText(window).compare(0, captionPrefix.size(), captionPrefix) == 0) {
      return window;
    }
  }
  return nullptr;
}

HWND ClWindowDriver::WaitTopWindow(const std::wstring& captionPrefix,
                                   const std::wstring& className, DWORD timeoutMs) const
{
  HWND found = nullptr;
  ClMessagePump::WaitUntil(
      [&] { return (found = FindTopWindow(captionPrefix, className)) != nullptr; }, timeoutMs);
  return found;
}

bool ClWindowDriver::WaitGone(HWND window, DWORD timeoutMs) const
{
  return ClMessagePump::WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); },
                                  timeoutMs);
}

bool ClWindowDriver::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                          DWORD_PTR* result) const
{
  DWORD_PTR dummy = 0;
  return window != nullptr &&
         SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, m_sendTimeoutMs,
                             result != nullptr ? result : &dummy) != 0;
}

std::optional<std::wstring> ClWindowDriver::GetText(HWND dialog, int id) const
{
  const HWND control = Control(dialog, id);
  DWORD_PTR length = 0;
  if (!Send(control, WM_GETTEXTLENGTH, 0, 0, &length)) {
    return std::nullopt;
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!Send(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), &copied)) {
    return std::nullopt;
  }
  text.resize(std::min<size_t>(copied, length));
  return text;
}

bool ClWindowDriver::SetText(HWND dialog, int id, const std::wstring& text) const
{
  DWORD_PTR ok = 0;
  return Send(Control(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &ok) &&
         ok != 0;
}

bool ClWindowDriver::IsEnabled(HWND dialog, int id) const
{
  const HWND control = Control(dialog, id);
  return control != nullptr && IsWindowEnabled(control);
}

bool ClWindowDriver::IsChecked(HWND dialog, int id) const
{
  DWORD_PTR state = 0;
  return Send(Control(dialog, id), BM_GETCHECK, 0, 0, &state) && state == BST_CHECKED;
}

bool ClWindowDriver::Click(HWND dialog, int id) const
{
  const HWND button = Control(dialog, id);
  return button != nullptr && PostMessageW(button, BM_CLICK, 0, 0);
}

bool ClWindowDriver::PostCommand(HWND dialog, int id) const
{
  const HWND button = Control(dialog, id);
  return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button));
}

bool ClWindowDriver::SelectRadio(HWND dialog, int id, DWORD timeoutMs) const
{
  return Click(dialog, id) &&
         ClMessagePump::WaitUntil([&] { return IsChecked(dialog, id); }, timeoutMs);
}

HWND ClWindowDriver::FocusedWindow(HWND anyWindowOfThread) const
{
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  const DWORD thread = GetWindowThreadProcessId(anyWindowOfThread, nullptr);
  if (thread == 0 || !GetGUIThreadInfo(thread, &info)) {
    return nullptr;
  }
  return info.hwndFocus;
}

int ClWindowDriver::FocusedControlId(HWND dialog) const
{
  HWND focus = FocusedWindow(dialog);
  // The focus may sit in a part of a control (the edit of a combo box): count the control.
  while (focus != nullptr && GetParent(focus) != dialog) {
    focus = GetParent(focus);
  }
  return focus != nullptr ? GetDlgCtrlID(focus) : 0;
}

bool ClWindowDriver::WaitFocus(HWND dialog, int id, DWORD timeoutMs) const
{
  return ClMessagePump::WaitUntil([&] { return FocusedControlId(dialog) == id; }, timeoutMs);
}

bool ClWindowDriver::IsWholeTextSelected(HWND dialog, int id) const
{
  const HWND control = Control(dialog, id);
  DWORD_PTR selection = 0;
  DWORD_PTR length = 0;
  // The range comes back in the result: pointers in wParam/lParam would not cross processes.
  if (!Send(control, EM_GETSEL, 0, 0, &selection) ||
      !Send(control, WM_GETTEXTLENGTH, 0, 0, &length)) {
    return false;
  }
  return LOWORD(selection) == 0 && HIWORD(selection) == length;
}

bool ClWindowDriver::PostKey(HWND anyWindowOfThread, UINT virtualKey) const
{
  HWND target = FocusedWindow(anyWindowOfThread);
  if (target == nullptr) {
    target = anyWindowOfThread;
  }
  const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  LPARAM down = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (IsExtendedKey(virtualKey)) {
    down |= 1 << 24;
  }
  // Key-up: previous state down (bit 30) and transition (bit 31).
  const LPARAM up = down | (1 << 30) | static_cast<LPARAM>(0x80000000u);
  return PostMessageW(target, WM_KEYDOWN, virtualKey, down) &&
         PostMessageW(target, WM_KEYUP, virtualKey, up);
}

EnIconKind ClWindowDriver::IconKind(HWND messageBox) const
{
  HWND iconStatic = nullptr;
  for (HWND child : DirectChildren(messageBox)) {
    if (IsIconStatic(child) && IsWindowVisible(child)) {
      iconStatic = child;
      break;
    }
  }
  DWORD_PTR icon = 0;
  if (iconStatic == nullptr || !Send(iconStatic, STM_GETICON, 0, 0, &icon) || icon == 0) {
    return EnIconKind::None;
  }
  // On Windows the system icons are shared handles, so the program's handle equals the one we
  // load. Wine gives each process its own; there the probe's property tells.
  struct StKnown {
    LPCWSTR id;
    EnIconKind kind;
  };
  const StKnown known[] = {
      {MAKEINTRESOURCEW(32515), EnIconKind::Warning},      // IDI_WARNING
      {MAKEINTRESOURCEW(32514), EnIconKind::Question},     // IDI_QUESTION
      {MAKEINTRESOURCEW(32516), EnIconKind::Information},  // IDI_INFORMATION
      {MAKEINTRESOURCEW(32513), EnIconKind::Error},        // IDI_ERROR
  };
  for (const StKnown& k : known) {
    if (reinterpret_cast<DWORD_PTR>(LoadIconW(nullptr, k.id)) == icon) {
      return k.kind;
    }
  }
  switch (reinterpret_cast<INT_PTR>(GetPropW(iconStatic, BEL_ICONPROBE_PROP))) {
    case kIconProbeWarning: return EnIconKind::Warning;
    case kIconProbeQuestion: return EnIconKind::Question;
    case kIconProbeInformation: return EnIconKind::Information;
    case kIconProbeError: return EnIconKind::Error;
    default: return EnIconKind::Unknown;
  }
}

std::optional<StMessageBox> ClWindowDriver::ReadMessageBox(HWND window) const
{
  // A box whose text cannot be read yet (its thread has not answered) is not ready.
  bool textRead = false;
  StMessageBox box;
  box.window = window;
  box.owner = GetWindow(window, GW_OWNER);
  box.caption = WindowText(window);
  for (HWND child : DirectChildren(window)) {
    if (!IsWindowVisible(child)) {
      continue;  // buttons of other button sets
    }
    if (IsClass(child, L"Button")) {
      box.buttons.push_back(GetDlgCtrlID(child));
    } else if (IsClass(child, L"Static") && !IsIconStatic(child) && box.text.empty()) {
      DWORD_PTR length = 0;
      if (!Send(child, WM_GETTEXTLENGTH, 0, 0, &length)) return std::nullopt;
      textRead = true;
      if (length > 0) {
        std::wstring text(length + 1, L'\0');
        DWORD_PTR copied = 0;
        if (Send(child, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), &copied)) {
          text.resize(std::min<size_t>(copied, length));
          box.text = text;
        }
      }
    }
  }
  if (!textRead) return std::nullopt;
  box.icon = IconKind(window);
  return box;
}

std::optional<StMessageBox> ClWindowDriver::FindMessageBox(const std::wstring& caption) const
{
  for (HWND window : TopWindows()) {
    if (m_answered.count(window) == 0 && IsClass(window, kDialogClass) &&
        WindowText(window) == caption) {
      if (std::optional<StMessageBox> box = ReadMessageBox(window)) return box;
    }
  }
  return std::nullopt;
}

std::optional<StMessageBox> ClWindowDriver::WaitMessageBox(DWORD timeoutMs,
                                                           const std::wstring& caption) const
{
  std::optional<StMessageBox> box;
  ClMessagePump::WaitUntil([&] { return (box = FindMessageBox(caption)).has_value(); },
                           timeoutMs);
  return box;
}

bool ClWindowDriver::Answer(const StMessageBox& box, int buttonId, DWORD timeoutMs)
{
  if (!Click(box.window, buttonId)) {
    return false;
  }
  // Remembered at once: the box may stay visible for a moment after the click.
  m_answered.insert(box.window);
  return WaitGone(box.window, timeoutMs);
}

const char* IconKindName(EnIconKind kind)
{
  switch (kind) {
    case EnIconKind::None: return "none";
    case EnIconKind::Warning: return "warning";
    case EnIconKind::Question: return "question";
    case EnIconKind::Information: return "information";
    case EnIconKind::Error: return "error";
    case EnIconKind::Unknown: return "unknown";
  }
  return "unknown";
}
