// The edition programs' dialogs at the display scaling that dpi-layout.sh set (BEL_EXPECTED_DPI):
// this program carries the programs' manifest, so Wine lays the dialogs out at the real DPI as
// it does for the programs. The font must be sized for that DPI, every control must lie inside
// its dialog, and every label, button and radio button must show its whole text.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "resource.h"

namespace {

constexpr int kStandardDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr int kDialogPointSize = 9;  // FONT 9 of both templates
// The check box or radio circle of a button and the gap before its text, at 96 DPI (Wine draws
// the box 12 px plus its frame, Windows 13 px).
constexpr int kCheckBoxWidth = 13;
constexpr int kCheckBoxGap = 4;
constexpr std::size_t kTextChars = 256;

const wchar_t* const kPrograms[] = {L"BelTri18ToKv25", L"BelBas18ToKv25", L"BelHol18ToKv25"};
const wchar_t* const kRtDialog = MAKEINTRESOURCEW(5);

// The texts that a run puts into the conditions dialog's labels, as for the bundled sample.
const struct {
  int id;
  const wchar_t* text;
} kRunTexts[] = {
    {IDC_OFFICE_NAME, L" 株式会社サンプル製作所"},
    {IDC_PERIOD_TEXT, L" 2024/04/01～2025/03/31"},
};

int ExpectedDpi() {
  const char* text = std::getenv("BEL_EXPECTED_DPI");
  return text != nullptr ? std::atoi(text) : kStandardDpi;
}

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s(path, n);
  return s.substr(0, s.find_last_of(L"\\/") + 1);
}

struct ModuleCloser {
  void operator()(HMODULE h) const { FreeLibrary(h); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;

struct WindowCloser {
  void operator()(HWND h) const { DestroyWindow(h); }
};
using Window = std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser>;

// A window's device context with the window's own font selected, released at the end.
class FontDc {
 public:
  explicit FontDc(HWND window) : window_(window), dc_(GetDC(window)) {
    old_ = SelectObject(dc_, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  }
  ~FontDc() {
    SelectObject(dc_, old_);
    ReleaseDC(window_, dc_);
  }
  FontDc(const FontDc&) = delete;
  FontDc& operator=(const FontDc&) = delete;

  // The size of one line of text as a control draws it (a '&' marks the mnemonic).
  SIZE Line(const std::wstring& text, bool prefix) const {
    RECT r{0, 0, 0, 0};
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  int LineHeight() const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics.tmHeight;
  }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ old_;
};

std::wstring Text(HWND window) {
  wchar_t text[kTextChars] = {};
  GetWindowTextW(window, text, static_cast<int>(kTextChars));
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[kTextChars] = {};
  GetClassNameW(window, name, static_cast<int>(kTextChars));
  return CharLowerW(name);
}

INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

struct Case {
  const wchar_t* program;
  int dialog;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << (c.dialog == IDD_CONDITIONS ? "conditions of " : "progress of ");
  for (const wchar_t* p = c.program; *p != L'\0'; ++p) *os << static_cast<char>(*p);
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const wchar_t* program : kPrograms) {
    cases.push_back({program, IDD_CONDITIONS});
    cases.push_back({program, IDD_PROGRESS});
  }
  return cases;
}

// What a control needs beside its text, and whether it must show the text whole.
struct TextRoom {
  bool checked = false;
  bool prefix = true;
  int width = 0;
  int height = 0;
};

TextRoom RoomFor(HWND item, int dpi) {
  const std::wstring cls = ClassName(item);
  const LONG style = GetWindowLongW(item, GWL_STYLE);
  TextRoom room;
  if (cls == L"static") {
    const LONG type = style & SS_TYPEMASK;
    room.checked = type == SS_LEFT || type == SS_RIGHT || type == SS_CENTER || type == SS_LEFTNOWORDWRAP;
    room.prefix = (style & SS_NOPREFIX) == 0;
  } else if (cls == L"button") {
    const LONG type = style & BS_TYPEMASK;
    room.checked = true;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
      room.width = 4 * GetSystemMetrics(SM_CXEDGE);
      room.height = 2 * GetSystemMetrics(SM_CYEDGE);
    } else if (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON || type == BS_AUTOCHECKBOX ||
               type == BS_CHECKBOX) {
      room.width = MulDiv(kCheckBoxWidth + kCheckBoxGap, dpi, kStandardDpi);
    } else if (type == BS_GROUPBOX) {
      room.width = 4 * GetSystemMetrics(SM_CXEDGE);
    } else {
      room.checked = false;
    }
  }
  return room;
}

class DialogAtDpi : public ::testing::TestWithParam<Case> {};

TEST(DisplayScaling, ProgramSeesTheRealDpi) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(ExpectedDpi(), dpi) << "on Windows an unaware program sees 96 DPI and is stretched";
}

TEST_P(DialogAtDpi, ScalesWithNothingClipped) {
  const Case& c = GetParam();
  const int dpi = ExpectedDpi();
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
  ASSERT_TRUE(InitCommonControlsEx(&icc));
  const std::wstring path = ProgramFolder() + c.program + L".exe";
  Module module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(module) << "cannot load the program, error " << GetLastError();
  HRSRC found = FindResourceW(module.get(), MAKEINTRESOURCEW(c.dialog), kRtDialog);
  ASSERT_NE(nullptr, found);
  const auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(module.get(), found)));
  ASSERT_NE(nullptr, dialogTemplate);
  Window dialog(CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate, nullptr, IgnoreMessages, 0));
  ASSERT_TRUE(dialog) << "error " << GetLastError();
  if (c.dialog == IDD_CONDITIONS) {
    for (const auto& run : kRunTexts) SetDlgItemTextW(dialog.get(), run.id, run.text);
  }

  LOGFONTW font{};
  ASSERT_NE(0, GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog.get(), WM_GETFONT, 0, 0)), sizeof font, &font));
  EXPECT_EQ(-MulDiv(kDialogPointSize, dpi, kPointsPerInch), font.lfHeight) << "the font is sized for the DPI";

  RECT client{};
  GetClientRect(dialog.get(), &client);
  std::cout << "dialog " << c.dialog << " at " << dpi << " DPI: " << client.right << " x " << client.bottom
            << " px, font " << -font.lfHeight << " px\n";
  int controls = 0;
  for (HWND item = GetWindow(dialog.get(), GW_CHILD); item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
    ++controls;
    const int id = GetDlgCtrlID(item);
    SCOPED_TRACE(testing::Message() << "control " << id);
    RECT bounds{};
    GetWindowRect(item, &bounds);
    MapWindowPoints(nullptr, dialog.get(), reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_TRUE(bounds.left >= 0 && bounds.top >= 0 && bounds.right <= client.right && bounds.bottom <= client.bottom)
        << "outside the dialog: " << bounds.left << "," << bounds.top << "-" << bounds.right << "," << bounds.bottom;

    RECT inside{};
    GetClientRect(item, &inside);
    const FontDc dc(item);
    if (ClassName(item) == L"edit") {
      EXPECT_GE(inside.bottom, dc.LineHeight()) << "the edit's line is cut";
      continue;
    }
    const TextRoom room = RoomFor(item, dpi);
    const std::wstring text = Text(item);
    if (!room.checked || text.empty()) continue;
    const SIZE need = dc.Line(text, room.prefix);
    EXPECT_LE(need.cx + room.width, inside.right) << "text cut on the right";
    EXPECT_LE(need.cy + room.height, inside.bottom) << "text cut at the bottom";
  }
  EXPECT_GT(controls, 0);
}

INSTANTIATE_TEST_SUITE_P(Editions, DialogAtDpi, ::testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const wchar_t* p = info.param.program; *p != L'\0'; ++p) name += static_cast<char>(*p);
                           return name + (info.param.dialog == IDD_CONDITIONS ? "_Conditions" : "_Progress");
                         });

}  // namespace
