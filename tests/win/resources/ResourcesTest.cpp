// Checks the resources linked into the three edition programs: dialog templates byte by byte,
// the string table, the icon group and its images, the version block and the manifest.
#include <windows.h>
#include <commctrl.h>
#include <winver.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Edition {
  const char* tag;             // test name
  const wchar_t* name;         // program name without ".exe"
  const wchar_t* description;  // FileDescription of the version block
  const wchar_t* product;      // ProductName
};

const Edition kEditions[] = {
    {"Tri", L"BelTri18ToKv25", L"決算書情報 連動コンポーネント (ベルカノ１８ TRIDE)", L"ベルカノ１８ TRIDE"},
    {"Bas", L"BelBas18ToKv25", L"決算書情報 連動コンポーネント (ベルカノ１８)", L"ベルカノ１８"},
    {"Hol", L"BelHol18ToKv25", L"決算書情報 連動コンポーネント (ベルカノ１８ ホルネスタ)", L"ベルカノ１８ ホルネスタ"},
};

// Resource types by number: the RT_ names follow the narrow/wide setting of the build.
const wchar_t* const kRtIcon = MAKEINTRESOURCEW(3);
const wchar_t* const kRtDialog = MAKEINTRESOURCEW(5);
const wchar_t* const kRtGroupIcon = MAKEINTRESOURCEW(14);
const wchar_t* const kRtManifest = MAKEINTRESOURCEW(24);
constexpr WORD kProcessManifestId = 1;  // the manifest Windows reads when it starts a program

// Test names show the program, not the bytes of the case.
void PrintTo(const Edition& e, std::ostream* os) { *os << e.tag; }

// Returns the folder of the running test program with its trailing separator, so a file name can
// be appended directly. When the path holds no separator, find_last_of gives npos, npos + 1 wraps
// to 0, and the result is empty.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s(path, n);
  return s.substr(0, s.find_last_of(L"\\/") + 1);
}

// Each edition program is looked for next to the test program, as "<folder><name>.exe".
std::wstring ExePath(const Edition& e) { return ProgramFolder() + e.name + L".exe"; }

// unique_ptr calls its deleter only for a non-null handle, so a failed load is never passed to
// FreeLibrary.
struct ModuleCloser {
  void operator()(HMODULE h) const { FreeLibrary(h); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;

// Maps the program as a data file, so none of its code runs, yet the resource functions can still
// search it. When loading fails it returns an empty Module and leaves the reason in GetLastError
// for SetUp to print.
Module LoadAsData(const Edition& e) {
  return Module(LoadLibraryExW(ExePath(e).c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// The bytes of one resource, or empty when it is missing.
std::vector<uint8_t> ResourceBytes(HMODULE module, const wchar_t* type, WORD id) {
  // A missing resource, a failed load and a null lock all give an empty vector, so callers cannot
  // tell these apart from a zero-length resource.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const auto* data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  if (!data) return {};
  // The bytes are copied into the vector, so the result does not point into the module's memory.
  return std::vector<uint8_t>(data, data + SizeofResource(module, found));
}

// Each character is lowered with towlower under the current C locale, so "Button" becomes
// "button"; class names are compared this way.
std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

// Sequential reader over a resource; running past the end sets |overrun| and reads zeros.
class Reader {
 public:
  // Only a reference to the vector is kept, so the vector must outlive the reader.
  explicit Reader(const std::vector<uint8_t>& data) : data_(data) {}
  bool overrun = false;

  // Reads through memcpy, so unaligned positions work for any trivially copyable T. A read that
  // does not fit whole moves the position to the end, so every later read also overruns and
  // returns a value-initialized T.
  template <typename T>
  T Get() {
    T value{};
    if (pos_ + sizeof(T) > data_.size()) {
      overrun = true;
      pos_ = data_.size();
      return value;
    }
    std::memcpy(&value, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return value;
  }
  // Reads UTF-16 units up to the terminating zero, which is consumed but not kept. An overrun
  // reads as zero and ends the loop, so a cut-short string returns what was read with overrun set.
  std::wstring String() {
    std::wstring s;
    for (wchar_t c; (c = static_cast<wchar_t>(Get<uint16_t>())) != 0 && !overrun;) s += c;
    return s;
  }
  // A name or an ordinal, as in dialog templates: ordinals come back as "#n".
  std::wstring NameOrOrdinal() {
    // The first unit tells the forms apart: 0 means no name, and 0xFFFF means the next unit is an
    // ordinal (0xFFFF, 0x0082 gives "#130"). Anything else is the first character of a
    // zero-terminated name.
    uint16_t first = Get<uint16_t>();
    if (first == 0) return L"";
    if (first == 0xFFFF) return L"#" + std::to_wstring(Get<uint16_t>());
    return static_cast<wchar_t>(first) + String();
  }
  // Moves forward n bytes without reading them; going past the end only sets the flag.
  void Skip(size_t n) {
    pos_ += n;
    if (pos_ > data_.size()) overrun = true;
  }
  // Rounds the position up to a multiple of four, so 37 becomes 40 and 40 stays 40. The end is not
  // checked here; the next Get catches it.
  void AlignDword() { pos_ = (pos_ + 3) & ~size_t{3}; }
  size_t Left() const { return data_.size() - pos_; }

 private:
  const std::vector<uint8_t>& data_;
  size_t pos_ = 0;
};

// --- dialog templates -------------------------------------------------------------------------

struct Control {
  // Kept as int so that a stored DWORD of 0xFFFFFFFF reads as -1, the id the expected labels use.
  int id;
  std::wstring cls;
  std::wstring text;
  short x, y, cx, cy;
  DWORD style;
};

// Holds the header of an extended dialog template and its controls in template order. The font
// fields are filled only when the style asks for a font.
struct Dialog {
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::wstring menu, cls, caption, font;
  WORD pointSize = 0;
  std::vector<Control> controls;
};

// Predefined control classes are stored as atoms; give them their names back.
std::wstring ClassName(const std::wstring& stored) {
  // The predefined classes are stored as ordinals 0x80 to 0x85 and come back from NameOrOrdinal in
  // the "#n" form.
  static const struct { const wchar_t* atom; const wchar_t* name; } kAtoms[] = {
      {L"#128", L"button"}, {L"#129", L"edit"},      {L"#130", L"static"},
      {L"#131", L"listbox"}, {L"#132", L"scrollbar"}, {L"#133", L"combobox"},
  };
  // Any other ordinal, such as "#200", passes through Lower unchanged.
  for (const auto& a : kAtoms)
    if (stored == a.atom) return a.name;
  // Window class names do not depend on case (and windres stores them in capitals).
  return Lower(stored);
}

// Reads the header fields, the optional font block and then each item in the order the template
// stores them. It returns false when the first two WORDs are not 1 and 0xFFFF, or when any read
// ran past the end; dlg may be partly filled then.
bool ParseDialogEx(const std::vector<uint8_t>& bytes, Dialog* dlg) {
  Reader r(bytes);
  // Because of ||, the signature is read only when the version WORD is 1.
  if (r.Get<uint16_t>() != 1 || r.Get<uint16_t>() != 0xFFFF) return false;  // not DIALOGEX
  r.Get<DWORD>();  // help id
  r.Get<DWORD>();  // extended style
  dlg->style = r.Get<DWORD>();
  WORD count = r.Get<WORD>();
  dlg->x = r.Get<short>();
  dlg->y = r.Get<short>();
  dlg->cx = r.Get<short>();
  dlg->cy = r.Get<short>();
  dlg->menu = r.NameOrOrdinal();
  dlg->cls = r.NameOrOrdinal();
  dlg->caption = r.String();
  // DS_SHELLFONT includes the DS_SETFONT bit. Without either bit, the template has no font block,
  // and these bytes already belong to the first control.
  if (dlg->style & (DS_SETFONT | DS_SHELLFONT)) {
    dlg->pointSize = r.Get<WORD>();
    r.Get<WORD>();  // weight
    r.Get<BYTE>();  // italic
    r.Get<BYTE>();  // character set
    dlg->font = r.String();
  }
  // The loop stops at the first overrun, so no controls made of zeros are added beyond the data.
  for (WORD i = 0; i < count && !r.overrun; ++i) {
    // Each item starts on a DWORD boundary, after the header strings or the previous item's
    // creation data.
    r.AlignDword();
    Control c{};
    r.Get<DWORD>();  // help id
    r.Get<DWORD>();  // extended style
    c.style = r.Get<DWORD>();
    c.x = r.Get<short>();
    c.y = r.Get<short>();
    c.cx = r.Get<short>();
    c.cy = r.Get<short>();
    // The extended item stores a 32-bit id, unlike the 16-bit one of older templates.
    c.id = static_cast<int>(r.Get<DWORD>());
    c.cls = ClassName(r.NameOrOrdinal());
    c.text = r.NameOrOrdinal();
    // The WORD gives the size of the creation data that follows; zero means there is none.
    r.Skip(r.Get<WORD>());  // creation data
    dlg->controls.push_back(c);
  }
  return !r.overrun;
}

// Describes what one control must look like. A zero typeMask with a zero type always passes the
// type check, which lets the edit and progress rows check only their required and forbidden bits.
struct ExpectedControl {
  int id;
  const wchar_t* cls;
  const wchar_t* text;
  short x, y, cx, cy;
  DWORD typeMask;  // (style & typeMask) must equal type
  DWORD type;
  DWORD required;  // besides WS_CHILD | WS_VISIBLE
  DWORD forbidden;
};

// Describes the dialog expected under id: its caption and size, the style bits that must be set
// and those that must be clear. Its controls are listed in template order, because the test
// compares them by index.
struct ExpectedDialog {
  WORD id;
  const wchar_t* caption;
  short cx, cy;
  DWORD required;
  DWORD forbidden;
  std::vector<ExpectedControl> controls;
};

constexpr DWORD kNone = 0;
// A bordered, tab-stop, digits-only, right-aligned entry field, as used for the two month fields.
constexpr DWORD kEditInput = WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_RIGHT;

// Rows with id -1 are labels that share the static id. Dialog 130 must be neither visible nor
// system-modal, while 131 must be system-modal without a system menu. Edit 1015 masks ES_RIGHT |
// ES_CENTER against ES_LEFT (0), so neither alignment bit may be set; Progress1 needs PBS_SMOOTH
// and Progress2 must lack it.
const ExpectedDialog kDialogs[] = {
    {130, L"決算書 - 集計条件", 281, 167,
     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_VISIBLE | DS_SYSMODAL,
     {
         {1005, L"static", L"事業所名", 7, 7, 35, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {-1, L"static", L"：", 58, 7, 9, 12, SS_TYPEMASK, SS_RIGHT, kNone, kNone},
         {1006, L"static", L" 会社名", 73, 7, 165, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {1007, L"static", L"会計期間", 7, 28, 35, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {-1, L"static", L"：", 58, 28, 9, 12, SS_TYPEMASK, SS_RIGHT, kNone, kNone},
         {1008, L"static", L" 2002/01/11\xFF5E" L"2002/12/31", 73, 28, 165, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {1009, L"static", L"集計期間", 7, 49, 35, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {-1, L"static", L"：", 58, 49, 9, 12, SS_TYPEMASK, SS_RIGHT, kNone, kNone},
         {1011, L"static", L"月度(&S)", 96, 49, 25, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {1016, L"edit", L"", 73, 49, 18, 12, kNone, kNone, kEditInput, ES_MULTILINE | ES_PASSWORD | ES_AUTOHSCROLL},
         {1012, L"static", L"\xFF5E", 122, 50, 8, 12, SS_TYPEMASK, SS_RIGHT, kNone, kNone},
         {1013, L"static", L"月度(&E)", 159, 49, 25, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {1000, L"edit", L"", 137, 49, 18, 12, kNone, kNone, kEditInput, ES_MULTILINE | ES_PASSWORD | ES_AUTOHSCROLL},
         {1010, L"static", L"株主\xFF0F社員資本", 7, 70, 50, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {1017, L"static", L"等変動計算書の", 7, 80, 50, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {1018, L"static", L"選択", 7, 90, 50, 12, SS_TYPEMASK, SS_LEFT, kNone, kNone},
         {-1, L"static", L"：", 58, 70, 9, 12, SS_TYPEMASK, SS_RIGHT, kNone, kNone},
         {1019, L"button", L"株主資本等変動計算書の情報を出力する(&K)", 74, 71, 178, 11,
          BS_TYPEMASK, BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP, kNone},
         // A WS_GROUP here would split the two choices into separate groups.
         {1020, L"button", L"社員資本等変動計算書の情報を出力する(&M)", 74, 84, 178, 11,
          BS_TYPEMASK, BS_AUTORADIOBUTTON, kNone, WS_GROUP},
         {1014, L"button", L"出力先(&O)", 7, 107, 267, 35, BS_TYPEMASK, BS_GROUPBOX, kNone, kNone},
         {1015, L"edit", L"", 12, 121, 195, 12, ES_RIGHT | ES_CENTER, ES_LEFT,
          WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ES_NUMBER | ES_MULTILINE | ES_PASSWORD},
         {1001, L"button", L"参照(&D)...", 211, 120, 57, 14, BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, kNone},
         {1002, L"button", L"実行(F12)", 156, 147, 57, 14, BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, kNone},
         {1003, L"button", L"キャンセル(Esc)", 217, 147, 57, 14, BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, kNone},
     }},
    {131, L"集計中", 221, 45,
     WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SYSMODAL, WS_SYSMENU | WS_VISIBLE,
     {
         {1016, L"msctls_progress32", L"Progress1", 5, 6, 211, 22, kNone, kNone, WS_BORDER | PBS_SMOOTH, kNone},
         {1017, L"msctls_progress32", L"Progress2", 5, 29, 211, 10, kNone, kNone, WS_BORDER, PBS_SMOOTH},
     }},
};

// --- icons ----------------------------------------------------------------------------------

#pragma pack(push, 2)
struct GroupIconEntry {
  // Fields follow one group directory entry. Packing to 2 keeps the struct at 14 bytes (4 + 2 + 2
  // + 4 + 2); default alignment would pad it to 16 and misread every entry after the first.
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  // The id of this image's own icon resource.
  WORD id;
};
#pragma pack(pop)

// Reads the directory header (reserved 0, type 1, count) and then the entries. A wrong header or a
// cut-short entry gives an empty result, never a partial one. For a missing resource, both header
// reads overrun and return 0, so the type test fails.
std::vector<GroupIconEntry> IconGroup(HMODULE module, WORD id) {
  std::vector<uint8_t> bytes = ResourceBytes(module, kRtGroupIcon, id);
  Reader r(bytes);
  std::vector<GroupIconEntry> entries;
  if (r.Get<WORD>() != 0 || r.Get<WORD>() != 1) return entries;
  WORD count = r.Get<WORD>();
  for (WORD i = 0; i < count; ++i) {
    GroupIconEntry e = r.Get<GroupIconEntry>();
    if (r.overrun) return {};
    entries.push_back(e);
  }
  return entries;
}

// The colour pixels (BGRA, top row first) of one image of an icon group, created the way the
// system creates icons; empty when the image does not load or is not |size| pixels square.
std::vector<uint8_t> IconPixels(HMODULE module, const GroupIconEntry& entry, int size) {
  std::vector<uint8_t> image = ResourceBytes(module, kRtIcon, entry.id);
  if (image.empty()) return {};
  // TRUE selects an icon rather than a cursor. Passing size for both dimensions asks the system
  // for an icon of exactly that size.
  HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE,
                                        0x00030000, size, size, LR_DEFAULTCOLOR);
  if (!icon) return {};
  std::vector<uint8_t> pixels;
  // GetIconInfo hands the caller new bitmaps, which are deleted below whether or not the pixels
  // were read.
  ICONINFO info{};
  if (GetIconInfo(icon, &info)) {
    BITMAP bm{};
    // For an icon without a colour bitmap, hbmColor is null, so bm stays zeroed, the size test
    // fails and the result is empty.
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    if (bm.bmWidth == size && bm.bmHeight == size) {
      BITMAPINFO bi{};
      bi.bmiHeader.biSize = sizeof bi.bmiHeader;
      bi.bmiHeader.biWidth = size;
      // A negative height asks for top-down rows, so byte 0 is the top-left pixel. With 32 bits
      // and BI_RGB, each pixel takes four bytes and the alpha value is in byte 3.
      bi.bmiHeader.biHeight = -size;
      bi.bmiHeader.biPlanes = 1;
      bi.bmiHeader.biBitCount = 32;
      bi.bmiHeader.biCompression = BI_RGB;
      pixels.resize(static_cast<size_t>(size) * size * 4);
      HDC dc = GetDC(nullptr);
      // GetDIBits returns the number of scan lines copied; anything short of all of them empties
      // the result.
      if (GetDIBits(dc, info.hbmColor, 0, size, pixels.data(), &bi, DIB_RGB_COLORS) != size)
        pixels.clear();
      ReleaseDC(nullptr, dc);
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  DestroyIcon(icon);
  return pixels;
}

// --- version block ------------------------------------------------------------------------------

class VersionInfo {
 public:
  // Reads the whole version resource of the file. On any failure data_ stays empty, so Loaded
  // returns false and every Block returns null.
  explicit VersionInfo(const std::wstring& path) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return;
    data_.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data_.data())) data_.clear();
  }
  bool Loaded() const { return !data_.empty(); }

  // Looks a sub-block up by its VerQueryValueW path. The pointer points into data_, so it is valid
  // only while this object lives. For strings, length receives a count of characters; for binary
  // values, a count of bytes.
  template <typename T>
  const T* Block(const std::wstring& path, UINT* length = nullptr) {
    void* value = nullptr;
    UINT len = 0;
    if (data_.empty() || !VerQueryValueW(data_.data(), path.c_str(), &value, &len)) return nullptr;
    if (length) *length = len;
    return static_cast<const T*>(value);
  }
  // A value that is not there reads "(missing)", so that a failure says which one it was.
  std::wstring Text(const wchar_t* name) {
    UINT len = 0;
    // 041103a4 is language 0x0411 with code page 0x03a4 = 932, the same pair the test expects in
    // Translation. A table kept under any other pair reads as missing.
    const auto* s = Block<wchar_t>(std::wstring(L"\\StringFileInfo\\041103a4\\") + name, &len);
    if (!s) return L"(missing)";
    // wcsnlen stops at a terminator within len, so a count that includes the zero adds no trailing
    // zero character.
    return std::wstring(s, wcsnlen(s, len));
  }

 private:
  std::vector<uint8_t> data_;
};

// --- tests --------------------------------------------------------------------------------------

class EditionResources : public ::testing::TestWithParam<Edition> {
 protected:
  // An ASSERT failure in SetUp keeps the test body from running with a null module.
  void SetUp() override {
    module_ = LoadAsData(GetParam());
    ASSERT_TRUE(module_) << "cannot load " << testing::PrintToString(ExePath(GetParam()))
                         << " error " << GetLastError();
  }
  HMODULE module() const { return module_.get(); }

 private:
  Module module_;
};

TEST_P(EditionResources, DialogTemplates) {
  for (const ExpectedDialog& want : kDialogs) {
    SCOPED_TRACE(testing::Message() << "dialog " << want.id);
    Dialog dlg;
    ASSERT_TRUE(ParseDialogEx(ResourceBytes(module(), kRtDialog, want.id), &dlg))
        << "missing, not DIALOGEX, or cut short";
    EXPECT_EQ(dlg.caption, want.caption);
    EXPECT_EQ(dlg.x, 0);
    EXPECT_EQ(dlg.y, 0);
    EXPECT_EQ(dlg.cx, want.cx);
    EXPECT_EQ(dlg.cy, want.cy);
    EXPECT_EQ(dlg.menu, L"");
    EXPECT_EQ(dlg.cls, L"");
    EXPECT_EQ(dlg.font, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(dlg.pointSize, 9);
    EXPECT_EQ(dlg.style & want.required, want.required) << std::hex << dlg.style;
    EXPECT_EQ(dlg.style & want.forbidden, 0u) << std::hex << dlg.style;

    // This is an ASSERT so that the index loop never reads past the parsed controls.
    ASSERT_EQ(dlg.controls.size(), want.controls.size());
    for (size_t i = 0; i < want.controls.size(); ++i) {
      const ExpectedControl& w = want.controls[i];
      const Control& c = dlg.controls[i];
      SCOPED_TRACE(testing::Message() << "control " << i << " (id " << w.id << ")");
      EXPECT_EQ(c.id, w.id);
      EXPECT_EQ(c.cls, w.cls);
      EXPECT_EQ(c.text, w.text);
      // Packing the four numbers into vectors makes one failure show all of them together.
      EXPECT_EQ((std::vector<short>{c.x, c.y, c.cx, c.cy}), (std::vector<short>{w.x, w.y, w.cx, w.cy}));
      // Every control must be a visible child, plus carry the bits of its own row.
      const DWORD required = WS_CHILD | WS_VISIBLE | w.required;
      EXPECT_EQ(c.style & required, required) << std::hex << c.style;
      EXPECT_EQ(c.style & w.forbidden, 0u) << std::hex << c.style;
      EXPECT_EQ(c.style & w.typeMask, w.type) << std::hex << c.style;
    }
  }
}

// Returning FALSE for every message leaves each one to the dialog manager's default handling.
INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The dialog manager accepts both templates and makes every control from them.
TEST_P(EditionResources, DialogsCreate) {
  // Registers the progress bar class; without it dialog 131 could not make its msctls_progress32
  // controls.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
  ASSERT_TRUE(InitCommonControlsEx(&icc));
  for (const ExpectedDialog& want : kDialogs) {
    SCOPED_TRACE(testing::Message() << "dialog " << want.id);
    std::vector<uint8_t> bytes = ResourceBytes(module(), kRtDialog, want.id);
    ASSERT_FALSE(bytes.empty());
    // The dialog is built from the copied template bytes; it never appears on screen, since its
    // template must lack WS_VISIBLE.
    HWND dlg = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
        IgnoreMessages, 0);
    ASSERT_NE(dlg, nullptr) << "error " << GetLastError();
    wchar_t text[128] = {};
    GetWindowTextW(dlg, text, 128);
    EXPECT_EQ(std::wstring(text), want.caption);
    for (const ExpectedControl& w : want.controls) {
      // Several labels share id -1, so GetDlgItem could reach only one of them; they are skipped.
      if (w.id == -1) continue;
      HWND item = GetDlgItem(dlg, w.id);
      ASSERT_NE(item, nullptr) << "control " << w.id;
      wchar_t cls[64] = {};
      GetClassNameW(item, cls, 64);
      // The name is lowered so the comparison ignores case, as ClassName does for the parsed
      // template.
      EXPECT_EQ(Lower(cls), w.cls) << "control " << w.id;
    }
    DestroyWindow(dlg);
  }
}

TEST_P(EditionResources, VersionString) {
  wchar_t text[64] = {};
  // LoadStringW returns the number of characters copied, or zero when the string is missing.
  int n = LoadStringW(module(), 1, text, 64);
  EXPECT_EQ(std::wstring(text, n > 0 ? n : 0), L"18.00.00");
}

TEST_P(EditionResources, IconImages) {
  // Directory order and sizes; a 256 px image is written as 0 in the directory.
  const int kSizes[] = {256, 48, 32, 16};
  std::vector<GroupIconEntry> group = IconGroup(module(), 128);
  ASSERT_EQ(group.size(), std::size(kSizes));
  for (size_t i = 0; i < group.size(); ++i) {
    const int size = kSizes[i];
    SCOPED_TRACE(testing::Message() << size << " px");
    // A 256 px image gives 256 % 256 = 0, while 48 stays 48.
    EXPECT_EQ(group[i].width, size % 256);
    EXPECT_EQ(group[i].height, size % 256);
    EXPECT_EQ(group[i].bitCount, 32);
    // The byte count in the directory must match the image resource it names.
    EXPECT_EQ(ResourceBytes(module(), kRtIcon, group[i].id).size(), group[i].bytes);

    std::vector<uint8_t> px = IconPixels(module(), group[i], size);
    // This is an ASSERT so that the pixel checks below never index an empty vector.
    ASSERT_EQ(px.size(), static_cast<size_t>(size) * size * 4) << "image does not load";
    // Real alpha: transparent corners around an opaque middle.
    EXPECT_EQ(px[3], 0) << "top left corner";
    // For 32 px the index is (32 * 16 + 16) * 4 + 3 = 2115, the alpha byte of row 16, column 16.
    EXPECT_EQ(px[(static_cast<size_t>(size) * (size / 2) + size / 2) * 4 + 3], 255) << "middle";
  }
}

TEST_P(EditionResources, VersionBlock) {
  const Edition& e = GetParam();
  VersionInfo info(ExePath(e));
  ASSERT_TRUE(info.Loaded());

  // The root path "\" yields the fixed-size part of the block.
  const auto* fixed = info.Block<VS_FIXEDFILEINFO>(L"\\");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const DWORD major18 = 18u << 16;  // 18.0 in the high word, .0.0 in the low one
  EXPECT_EQ(fixed->dwFileVersionMS, major18);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, major18);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);

  UINT len = 0;
  const auto* translation = info.Block<WORD>(L"\\VarFileInfo\\Translation", &len);
  ASSERT_NE(translation, nullptr);
  // There must be exactly one language and code-page pair: two WORDs, 4 bytes.
  ASSERT_EQ(len, 2 * sizeof(WORD));
  EXPECT_EQ(translation[0], 0x0411);
  EXPECT_EQ(translation[1], 932);

  const struct {
    const wchar_t* key;
    std::wstring value;
  } kStrings[] = {
      {L"FileVersion", L"18.00.00"},
      {L"ProductVersion", L"18.00.00"},
      {L"InternalName", e.name},
      {L"OriginalFilename", std::wstring(e.name) + L".exe"},
      {L"FileDescription", e.description},
      {L"ProductName", e.product},
  };
  for (const auto& s : kStrings) EXPECT_EQ(info.Text(s.key), s.value) << testing::PrintToString(s.key);
  // The contents of these values are not fixed, only that each exists and is non-empty.
  for (const wchar_t* key : {L"CompanyName", L"LegalCopyright", L"Comments"}) {
    std::wstring value = info.Text(key);
    EXPECT_TRUE(value != L"(missing)" && !value.empty()) << testing::PrintToString(key);
  }
}

// The elements of a manifest in document order, each as its start tag with the attributes as
// written, or with its text where it holds one ("<dpiAware xmlns=...>true"); comments and the
// XML declaration left out, closing tags too.
std::vector<std::string> ManifestElements(const std::string& manifest) {
  std::vector<std::string> elements;
  std::size_t at = 0;
  // Each pass handles one '<' and then resumes after its '>'.
  while ((at = manifest.find('<', at)) != std::string::npos) {
    if (manifest.compare(at, 4, "<!--") == 0) {
      // The scan resumes at "-->" itself, and the next '<' search passes over it, so no markup
      // inside a comment is taken as an element.
      at = manifest.find("-->", at);
      if (at == std::string::npos) break;
      continue;
    }
    const std::size_t close = manifest.find('>', at);
    if (close == std::string::npos) break;
    // '?' marks the XML declaration and '/' a closing tag; both are passed over without being
    // recorded.
    const char kind = manifest[at + 1];
    if (kind != '?' && kind != '/') {
      std::string element = manifest.substr(at, close - at + 1);
      const std::size_t next = manifest.find('<', close);
      // The text runs to the next '<'; when none is left, next is npos and substr takes the rest.
      // Whitespace-only text, such as indentation, is not appended.
      const std::string text = manifest.substr(close + 1, next - close - 1);
      if (text.find_first_not_of(" \r\n\t") != std::string::npos) element += text;
      elements.push_back(element);
    }
    at = close + 1;
  }
  return elements;
}

// The manifest says how Windows runs the program: with the user's rights and no file
// virtualization (asInvoker), as written for Windows 7 to 11, system-aware where only dpiAware is
// known and per-monitor v2 where dpiAwareness is, long-path aware; no common controls 6. Every
// element is checked, so one added or dropped shows here.
TEST_P(EditionResources, ManifestSaysHowTheProgramRuns) {
  const std::vector<uint8_t> bytes = ResourceBytes(module(), kRtManifest, kProcessManifestId);
  ASSERT_FALSE(bytes.empty()) << "no manifest";
  // The bytes are taken as chars without conversion and compared as stored.
  const std::string manifest(bytes.begin(), bytes.end());
  const std::vector<std::string> expected = {
      R"(<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">)",
      R"(<trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">)",
      R"(<security>)",
      R"(<requestedPrivileges>)",
      R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
      R"(<compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">)",
      R"(<application>)",
      R"(<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>)",  // Windows 7
      R"(<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>)",  // Windows 8
      R"(<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>)",  // Windows 8.1
      R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",  // Windows 10 and 11
      R"(<application xmlns="urn:schemas-microsoft-com:asm.v3">)",
      R"(<windowsSettings>)",
      R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true)",
      R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, System)",
      R"(<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true)",
  };
  // The whole vector is compared, so order, count and the exact attribute text all matter; on
  // failure gtest prints both vectors.
  EXPECT_EQ(expected, ManifestElements(manifest));
}

// Test names end in the tag, as in Editions/EditionResources.DialogTemplates/Tri.
INSTANTIATE_TEST_SUITE_P(Editions, EditionResources, ::testing::ValuesIn(kEditions),
                         [](const testing::TestParamInfo<Edition>& info) {
                           return std::string(info.param.tag);
                         });

// A person tells the editions apart by their icons: no two may share the 32 px picture.
TEST(EditionIcons, DifferBetweenEditions) {
  std::vector<std::vector<uint8_t>> pictures;
  for (const Edition& e : kEditions) {
    Module module = LoadAsData(e);
    ASSERT_TRUE(module);
    std::vector<uint8_t> pixels;
    // The last entry that is 32 wide wins. An edition without one leaves pixels empty and fails
    // the assert.
    for (const GroupIconEntry& entry : IconGroup(module.get(), 128))
      if (entry.width == 32) pixels = IconPixels(module.get(), entry, 32);
    ASSERT_FALSE(pixels.empty()) << testing::PrintToString(std::wstring(e.name));
    pictures.push_back(pixels);
  }
  // Each pair is compared once; for three editions that is (0,1), (0,2) and (1,2).
  for (size_t a = 0; a < pictures.size(); ++a)
    for (size_t b = a + 1; b < pictures.size(); ++b)
      EXPECT_TRUE(pictures[a] != pictures[b])
          << kEditions[a].tag << " and " << kEditions[b].tag << " have the same 32 px icon";
}

}  // namespace
