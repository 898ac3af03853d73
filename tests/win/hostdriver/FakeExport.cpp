// A stand-in export program for the host driver tests. It speaks the host handshake and shows
// a conditions dialog and message boxes like the real program; BEL_FAKE_MODE picks the run:
//   dialog (default)  conditions dialog, then message boxes, result as chosen there
//   post:N            no window, posts result N at once
//   debug:N           no window, writes kDebugLines to the debug output, then posts result N
//   silent            ends without posting anything
//   hang              disables the host and never ends
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <vector>

#include "resource.h"

namespace {

// Filled from the command line "host,message,function,path"; the host receives the result through
// message.
struct StHandshake {
  HWND host = nullptr;
  UINT message = 0;
  int function = 0;
  std::wstring path;  // empty: no fixed output path
};

// What debug:N writes, one line with its line end and one without.
const wchar_t* const kDebugLines[] = {L"fake: write failed (Windows error 112): C:\\out.xml\n",
                                      L"fake: run ended with result 2"};

// Set in WM_INITDIALOG and read by ItemText and Execute; g_result is written by Finish and
// returned by RunDialog once its loop has ended.
HWND g_dialog = nullptr;
LPARAM g_result = 1;
StHandshake g_handshake;

// What WinMain would get: the command line without the program name.
std::wstring CommandTail()
{
  // Skips the program name, quoted or not. Example: "\"C:\\a b\\fake.exe\"  12,34,3,x" gives
  // "12,34,3,x".
  const wchar_t* p = GetCommandLineW();
  if (*p == L'"') {
    for (++p; *p != L'\0' && *p != L'"'; ++p) {
    }
    if (*p == L'"') ++p;
  } else {
    while (*p != L'\0' && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
}

// Example: "1234,49152,3,C:\\x,y.xml" gives host 1234, message 49152, function 3 and path
// "C:\\x,y.xml". Because the path is everything after the third comma, it may contain commas
// itself.
bool ParseHandshake(const std::wstring& tail, StHandshake& out)
{
  size_t commas[3];
  size_t from = 0;
  for (size_t& c : commas) {
    c = tail.find(L',', from);
    // With fewer than three commas there is no handshake, and the fake runs unhosted.
    if (c == std::wstring::npos) return false;
    from = c + 1;
  }
  out.host = reinterpret_cast<HWND>(
      static_cast<UINT_PTR>(std::wcstoul(tail.substr(0, commas[0]).c_str(), nullptr, 10)));
  // wcstoul stops at the next comma, so a substring running to the end of the text still yields
  // only this field.
  out.message = std::wcstoul(tail.substr(commas[0] + 1).c_str(), nullptr, 10);
  // wcstol keeps the sign, so a function of -5 comes back as -5.
  out.function = static_cast<int>(std::wcstol(tail.substr(commas[1] + 1).c_str(), nullptr, 10));
  out.path = tail.substr(commas[2] + 1);
  // A handshake that names no live window counts as unhosted, so nothing is disabled or posted.
  return IsWindow(out.host) != FALSE;
}

// In-memory dialog template: DLGTEMPLATE, then DWORD-aligned DLGITEMTEMPLATEs.
class TemplateBuilder {
public:
  // Writes the header: style, extended style, item count, position and size, no menu, the default
  // class, the caption, then the point size and face that DS_SETFONT requires.
  TemplateBuilder(const wchar_t* caption, short cx, short cy)
  {
    const DWORD style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    Dword(style);
    Dword(0);
    // Remembers where the item count is, so each Item can raise it afterwards.
    m_countAt = m_words.size();
    Words({0, 10, 10, static_cast<WORD>(cx), static_cast<WORD>(cy)});
    Words({0, 0});  // no menu, default class
    Text(caption);
    Word(9);
    Text(L"MS Shell Dlg");
  }
  // Every item has to start on a DWORD boundary. The template begins aligned, so an odd number of
  // WORDs means one padding word is added. 0xFFFF followed by the atom names a predefined class by
  // ordinal.
  void Item(WORD atom, const wchar_t* text, WORD id, DWORD style, short x, short y, short cx,
            short cy)
  {
    if (m_words.size() % 2 != 0) Word(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Words({static_cast<WORD>(x), static_cast<WORD>(y), static_cast<WORD>(cx),
           static_cast<WORD>(cy), id, 0xFFFF, atom});
    Text(text);
    Word(0);  // no creation data
    ++m_words[m_countAt];
  }
  // The pointer points into the vector, so it is valid only until the builder is changed or
  // destroyed.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
  void Word(WORD w) { m_words.push_back(w); }
  void Words(std::initializer_list<WORD> words) { m_words.insert(m_words.end(), words); }
  void Dword(DWORD d) { Words({LOWORD(d), HIWORD(d)}); }
  void Text(const wchar_t* s)
  {
    for (; *s != L'\0'; ++s) Word(static_cast<WORD>(*s));
    Word(0);
  }
  std::vector<WORD> m_words;
  size_t m_countAt = 0;
};

// The predefined class ordinals for button, edit and static controls.
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;

// Posts WM_QUIT, which ends the loop in RunDialog; that loop then returns the result stored here.
void Finish(LPARAM result)
{
  g_result = result;
  PostQuitMessage(0);
}

std::wstring ItemText(int id)
{
  wchar_t buffer[260] = {};
  GetDlgItemTextW(g_dialog, id, buffer, 260);
  return buffer;
}

// An empty start month brings up a warning and keeps the dialog open. Otherwise the fake asks for
// confirmation: No finishes with 1, Yes shows the done message and finishes with 0. The statement
// is "2" only when the members radio button is checked.
void Execute()
{
  const std::wstring start = ItemText(IDC_FROM_MONTH);
  if (start.empty()) {
    MessageBoxW(g_dialog, L"開始月を入力してください。", L"決算書", MB_OK | MB_ICONWARNING);
    return;
  }
  const wchar_t* statement = IsDlgButtonChecked(g_dialog, IDC_EQUITY_MEMBERS) == BST_CHECKED ? L"2" : L"1";
  const std::wstring ask = L"開始月 " + start + L"月、様式" + statement +
                           L"で出力しますか？\n出力先: " + ItemText(IDC_OUTPUT_PATH);
  if (MessageBoxW(g_dialog, ask.c_str(), L"決算書", MB_YESNO | MB_ICONQUESTION) != IDYES) {
    Finish(1);
    return;
  }
  MessageBoxW(g_dialog, L"出力しました。", L"決算書", MB_OK | MB_ICONINFORMATION);
  Finish(0);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
  if (message == WM_INITDIALOG) {
    g_dialog = dialog;
    CheckRadioButton(dialog, IDC_EQUITY_SHAREHOLDERS, IDC_EQUITY_MEMBERS, IDC_EQUITY_SHAREHOLDERS);
    SetDlgItemTextW(dialog, IDC_OUTPUT_PATH, g_handshake.path.c_str());
    // The output path can be edited only when the handshake gave none.
    EnableWindow(GetDlgItem(dialog, IDC_OUTPUT_PATH), g_handshake.path.empty());
    return TRUE;
  }
  if (message == WM_COMMAND) {
    switch (LOWORD(wParam)) {
      case IDC_RUN: Execute(); return TRUE;
      // IDCANCEL comes from the close box or from IsDialogMessage.
      case IDC_CANCEL: case IDCANCEL: Finish(1); return TRUE;
      default: break;
    }
  }
  return FALSE;
}

LPARAM RunDialog()
{
  TemplateBuilder t(L"決算書 - 集計条件", 220, 110);
  t.Item(kStatic, L"株式会社サンプル", IDC_OFFICE_NAME, 0, 8, 6, 200, 10);
  t.Item(kEdit, L"", IDC_FROM_MONTH, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 8, 20, 40, 12);
  t.Item(kEdit, L"", IDC_TO_MONTH, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 60, 20, 40, 12);
  t.Item(kButton, L"様式1", IDC_EQUITY_SHAREHOLDERS, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 8, 38, 60, 10);
  t.Item(kButton, L"様式2", IDC_EQUITY_MEMBERS, BS_AUTORADIOBUTTON, 80, 38, 60, 10);
  t.Item(kEdit, L"", IDC_OUTPUT_PATH, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 8, 54, 200, 12);
  t.Item(kButton, L"実行", IDC_RUN, BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 88, 50, 14);
  t.Item(kButton, L"キャンセル", IDC_CANCEL, BS_PUSHBUTTON | WS_TABSTOP, 160, 88, 50, 14);
  HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), t.Get(), nullptr,
                                           &DialogProc, 0);
  // If the dialog cannot be created, 2 is the result.
  if (dialog == nullptr) return 2;
  ShowWindow(dialog, SW_SHOW);

  // Key-downs are looked at before the dialog manager, as the real program's loop does.
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Key-downs aimed at the dialog's controls are handled before IsDialogMessageW, so Enter in an
    // edit moves the focus instead of pressing the default Run button.
    if (msg.message == WM_KEYDOWN && IsChild(dialog, msg.hwnd)) {
      wchar_t cls[16] = {};
      GetClassNameW(msg.hwnd, cls, 16);
      if (msg.wParam == VK_RETURN && lstrcmpiW(cls, L"Edit") == 0) {
        // WM_NEXTDLGCTL with wParam 0 and lParam FALSE moves to the next tab stop.
        SendMessageW(dialog, WM_NEXTDLGCTL, 0, FALSE);  // selects the next edit's text
        continue;
      }
      if (msg.wParam == VK_ESCAPE) {
        // The loop keeps running until the WM_QUIT that Finish posted arrives.
        Finish(1);
        continue;
      }
      if (msg.wParam == VK_F12) {
        Execute();
        continue;
      }
    }
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  DestroyWindow(dialog);
  return g_result;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
  const bool hosted = ParseHandshake(CommandTail(), g_handshake);
  wchar_t mode[32] = L"dialog";
  GetEnvironmentVariableW(L"BEL_FAKE_MODE", mode, 32);
  // Silent ends before disabling the host or posting a result, so the host sees an exit with no
  // result.
  if (std::wstring(mode) == L"silent") {
    return 0;
  }
  if (hosted) {
    EnableWindow(g_handshake.host, FALSE);
  }
  LPARAM result = 2;
  // No WM_QUIT ever arrives here, so the host stays disabled until the process is ended from
  // outside.
  if (std::wstring(mode) == L"hang") {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      DispatchMessageW(&msg);
    }
  } else if (std::wcsncmp(mode, L"post:", 5) == 0) {
    result = std::wcstol(mode + 5, nullptr, 10);
  } else if (std::wcsncmp(mode, L"debug:", 6) == 0) {
    // The first line ends with a line break and the second does not, so both kinds of line end are
    // exercised.
    for (const wchar_t* line : kDebugLines) OutputDebugStringW(line);
    result = std::wcstol(mode + 6, nullptr, 10);
  } else {
    result = RunDialog();
  }
  if (hosted) {
    EnableWindow(g_handshake.host, TRUE);
    SetForegroundWindow(g_handshake.host);
    // The function is sign-extended into wParam and the result goes in lParam; the host is
    // re-enabled before the post.
    PostMessageW(g_handshake.host, g_handshake.message,
                 static_cast<WPARAM>(static_cast<INT_PTR>(g_handshake.function)), result);
  }
  return 0;
}
