// Path checks, folder creation and the settings file against the real file system. Under Wine
// the test prefix also gets a CD-ROM drive, a network drive and a network share of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <winioctl.h>

#include <optional>
#include <string>
#include <vector>

#include "conditions/ClSettingsFile.h"
#include "app/ClWinFileSystem.h"
#include "conditions/PathOperations.h"
#include "framework/ClFileHandle.h"
#include "text/Cp932Convert.h"
#include "TestFolders.h"

namespace {

// A name Windows refuses for a folder: it holds a control character.
constexpr char kRefusedName[] = "a\tb";
// The same name appears in the wide-string listings below as the settings folder's only entry, so
// the two spellings must match.
constexpr char kSettingsFileName[] = "BelTri18ToKV25.env";

// A fresh folder of the test's own; its path in code page 932, ending in a separator.
std::string FreshFolder(const std::wstring& name) {
  // Made under BinFolder() with errors ignored, since it already exists after the first call.
  // Removing and recreating the named folder gives each caller an empty one, whatever an earlier
  // run left there.
  const std::wstring work = BinFolder() + L"\\conditions-win";
  CreateDirectoryW(work.c_str(), nullptr);
  const std::wstring folder = work + L"\\" + name;
  RemoveTree(folder);
  CreateDirectoryW(folder.c_str(), nullptr);
  // The trailing separator lets callers append names directly, as in base + "new1\\new2\\out.xml".
  return cp932::FromUtf16(folder).value() + "\\";
}

bool IsFolder(const std::string& path) {
  // A missing path gives INVALID_FILE_ATTRIBUTES, so both a missing path and a file give false.
  const DWORD attributes = GetFileAttributesW(cp932::ToUtf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::wstring> Names(const std::string& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  // The search pattern is the folder plus "*", which needs the folder to end in a separator. A
  // folder that cannot be searched, such as a missing one, gives an empty list.
  const HANDLE find = FindFirstFileW((cp932::ToUtf16(folder) + L"*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    // The "." and ".." entries are skipped, so an empty folder gives an empty list.
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS replaces any existing file, and share mode 0 keeps other opens out. A failed
  // ASSERT here ends only this helper, not the calling test.
  ClFileHandle file(CreateFileW(cp932::ToUtf16(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file.IsValid());
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  ClWinFileSystem fileSystem;
  // Twice the settings limit lets the oversized file of AHugeForeignFileIsNeitherReadNorReplaced
  // be read back for its size. The call's result is ignored, and bytes is returned as the call
  // left it.
  fileSystem.ReadWholeFile(path, ClSettingsFile::kMaxFileBytes * 2, bytes);
  return bytes;
}

TEST(FolderCreationTest, CreatesEveryMissingLevelAndUndoesThemWhenOneCannotBeMade) {
  ClWinFileSystem fileSystem;
  const std::string base = FreshFolder(L"create");
  // The last component, out.xml, is a file name: only new1 and new2 are made.
  EXPECT_TRUE(CreateFolderPath(base + "new1\\new2\\out.xml", fileSystem));
  EXPECT_TRUE(IsFolder(base + "new1\\new2\\"));
  EXPECT_FALSE(IsFolder(base + "new1\\new2\\out.xml"));

  // 表 ends in the separator's code: one folder named 表, not a folder and a stray byte.
  EXPECT_TRUE(CreateFolderPath(base + "表\\x.xml", fileSystem));
  EXPECT_TRUE(IsFolder(base + "表\\"));

  // The control character makes the third level fail after new3 was made, so the call returns
  // false and removes new3 again.
  EXPECT_FALSE(CreateFolderPath(base + "new3\\" + kRefusedName + "\\out.xml", fileSystem));
  EXPECT_FALSE(IsFolder(base + "new3\\")) << "the level this call made is removed again";
  EXPECT_TRUE(IsFolder(base)) << "what existed before stays";

  // Levels that existed before the call are never removed.
  EXPECT_FALSE(CreateFolderPath(base + "new1\\" + kRefusedName + "\\out.xml", fileSystem));
  // new1 and new2 existed before this call, so they survive its failure.
  EXPECT_TRUE(IsFolder(base + "new1\\new2\\"));
}

TEST(FolderCreationTest, RemoveCreatedFoldersLeavesFoldersThatAreNotEmpty) {
  ClWinFileSystem fileSystem;
  const std::string base = FreshFolder(L"remove");
  // With the trailing separator, all three of a, b and c are folders.
  ASSERT_TRUE(CreateFolderPath(base + "a\\b\\c\\", fileSystem));
  WriteBytes(base + "a\\kept.txt", "x");
  // c and b are removed, but a holds kept.txt and stays, so the call returns false.
  EXPECT_FALSE(RemoveCreatedFolders(base + "a\\b\\c\\", base, fileSystem));
  EXPECT_FALSE(IsFolder(base + "a\\b\\"));
  EXPECT_TRUE(IsFolder(base + "a\\"));
}

// Wine's own request to its mount manager: define (or, without a mount point, remove) a drive
// letter backed by a Unix folder, with the drive type the system is to report for it.
struct StWineUnixDrive {
  // Size of the whole request, including the string after the structure. Offsets count from the
  // start of the request, and a zero mountPointOffset means no mount point is given.
  ULONG size;
  ULONG type;
  ULONG fsType;
  DWORD serial;
  ULONGLONG unixDevice;
  WCHAR letter;
  USHORT mountPointOffset;
  USHORT deviceOffset;
  USHORT labelOffset;
};
constexpr DWORD kDefineUnixDrive = CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

using UnixFileNameFn = char*(CDECL*)(const WCHAR*);
using DosFileNameFn = WCHAR*(CDECL*)(const char*);

// A function Wine's kernel32 exports beside the Windows ones; null elsewhere.
template <typename Function>
Function WineFunction(const char* name) {
  // GetProcAddress returns a generic function pointer; casting it through void* gives the
  // requested type, and a missing export yields null.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), name)));
}

// Unix path of a Windows path; empty when not running under Wine.
std::string UnixPathOf(const std::wstring& path) {
  const auto convert = WineFunction<UnixFileNameFn>("wine_get_unix_file_name");
  if (convert == nullptr) return std::string();
  // Wine allocates the returned string on the process heap, so it is copied and then freed with
  // HeapFree; a null answer means the path has no Unix name.
  char* unix = convert(path.c_str());
  if (unix == nullptr) return std::string();
  std::string result(unix);
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

std::wstring DosPathOf(const std::string& unixPath) {
  const auto convert = WineFunction<DosFileNameFn>("wine_get_dos_file_name");
  if (convert == nullptr) return std::wstring();
  WCHAR* dos = convert(unixPath.c_str());
  if (dos == nullptr) return std::wstring();
  std::wstring result(dos);
  HeapFree(GetProcessHeap(), 0, dos);
  return result;
}

bool DefineWineDrive(wchar_t letter, UINT type, const std::string& unixFolder) {
  // Room for the structure, the folder and its terminating zero; an empty folder still adds one
  // zero byte.
  std::string request(sizeof(StWineUnixDrive) + unixFolder.size() + 1, '\0');
  StWineUnixDrive drive = {};
  drive.size = static_cast<ULONG>(request.size());
  drive.type = type;
  drive.letter = letter;
  if (!unixFolder.empty()) {
    // The folder goes right after the structure, and its offset is recorded. Without a folder the
    // offset stays zero, and the request removes the letter.
    drive.mountPointOffset = sizeof(StWineUnixDrive);
    request.replace(sizeof(StWineUnixDrive), unixFolder.size(), unixFolder);
  }
  // The structure is copied in last, after its offset has been set.
  request.replace(0, sizeof(drive), reinterpret_cast<const char*>(&drive), sizeof(drive));
  const ClFileHandle manager(CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!manager.IsValid()) return false;
  DWORD returned = 0;
  // No output buffer is expected; only success or failure matters.
  return DeviceIoControl(manager.Get(), kDefineUnixDrive, request.data(), static_cast<DWORD>(request.size()), nullptr,
                         0, &returned, nullptr) != FALSE;
}

constexpr wchar_t kCdRomLetter = L'q';
constexpr wchar_t kNetworkLetter = L'n';
constexpr char kShareServer[] = "belsrv";
constexpr char kShareName[] = "share";

// The prefix's drives and shares for the test: made before, removed after.
class DriveCheckTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const std::string folder = FreshFolder(L"drives");
    // An empty Unix path means Wine's conversion export is absent, so s_underWine stays false and
    // SetUp skips every test.
    const std::string unixFolder = UnixPathOf(cp932::ToUtf16(folder));
    if (unixFolder.empty()) return;  // not Wine: the prefix cannot be configured
    s_underWine = true;
    CreateDirectoryW(cp932::ToUtf16(folder + "cdrom").c_str(), nullptr);
    CreateDirectoryW(cp932::ToUtf16(folder + "network").c_str(), nullptr);
    // && stops at the first refusal, so the network drive is not tried when the CD-ROM drive
    // fails; SetUp then fails each test.
    s_drivesDefined = DefineWineDrive(kCdRomLetter, DRIVE_CDROM, unixFolder + "cdrom") &&
                      DefineWineDrive(kNetworkLetter, DRIVE_REMOTE, unixFolder + "network");
    // \\server\share is the folder dosdevices\unc\server\share of the prefix.
    std::string dosDevices = UnixPathOf(L"C:\\");
    while (!dosDevices.empty() && dosDevices.back() == '/') dosDevices.pop_back();
    // Trailing slashes are stripped first so that find_last_of finds the separator before C:'s own
    // name. That leaves its parent folder, to which /unc is appended.
    dosDevices = dosDevices.substr(0, dosDevices.find_last_of('/'));
    // Converted back to a Windows path so the share folders can be made with CreateDirectoryW.
    s_uncFolder = DosPathOf(dosDevices + "/unc");
    const std::wstring server = s_uncFolder + L"\\" + cp932::ToUtf16(kShareServer);
    // Each level is made in turn with errors ignored, so levels that are already present are fine.
    CreateDirectoryW(s_uncFolder.c_str(), nullptr);
    CreateDirectoryW(server.c_str(), nullptr);
    CreateDirectoryW((server + L"\\" + cp932::ToUtf16(kShareName)).c_str(), nullptr);
  }
  static void TearDownTestSuite() {
    if (!s_underWine) return;
    // An empty folder gives no mount point, which removes the letter again.
    DefineWineDrive(kCdRomLetter, DRIVE_CDROM, "");
    DefineWineDrive(kNetworkLetter, DRIVE_REMOTE, "");
    RemoveTree(s_uncFolder + L"\\" + cp932::ToUtf16(kShareServer));
    RemoveDirectoryW(s_uncFolder.c_str());  // only when no other share is left in it
  }
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body, so outside Wine these tests are reported as
    // skipped.
    if (!s_underWine) GTEST_SKIP() << "drive types are configured in Wine's prefix only";
    // Under Wine, a refused drive definition fails each test rather than letting the drive checks
    // run against the wrong types.
    ASSERT_TRUE(s_drivesDefined) << "Wine's mount manager refused the test drives";
  }

  static bool s_underWine;
  static bool s_drivesDefined;
  static std::wstring s_uncFolder;
};
// All three start unset, so the suite reads as outside Wine until SetUpTestSuite finds a Unix
// path.
bool DriveCheckTest::s_underWine = false;
bool DriveCheckTest::s_drivesDefined = false;
std::wstring DriveCheckTest::s_uncFolder;

// A letter no drive of the prefix uses.
char MissingLetter() {
  // N and Q are skipped as the suite's own letters. DRIVE_NO_ROOT_DIR marks a letter without a
  // root, and '\0' means every letter from K to Y is taken.
  for (char letter = 'K'; letter <= 'Y'; ++letter) {
    const std::wstring root = {static_cast<wchar_t>(letter), L':', L'\\'};
    if (letter != 'N' && letter != 'Q' && GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) return letter;
  }
  return '\0';
}

TEST_F(DriveCheckTest, DriveLettersPassByTheirType) {
  // These confirm that the prefix reports the configured types before CheckDriveLetter is judged
  // on them.
  ASSERT_EQ(static_cast<UINT>(DRIVE_CDROM), GetDriveTypeW(L"Q:\\"));
  ASSERT_EQ(static_cast<UINT>(DRIVE_REMOTE), GetDriveTypeW(L"N:\\"));
  ASSERT_EQ(static_cast<UINT>(DRIVE_FIXED), GetDriveTypeW(L"C:\\"));
  const char missing = MissingLetter();
  ASSERT_NE('\0', missing);

  ClWinFileSystem fileSystem;
  // For read-write access a CD-ROM drive is refused, while a network drive and a letter with no
  // drive pass. Lower case c passes as C does, and a digit is no drive letter.
  const std::pair<char, bool> cases[] = {
      {'C', true}, {'c', true}, {'Q', false}, {'N', true}, {missing, true}, {'1', false},
  };
  for (const auto& [letter, expected] : cases) {
    EXPECT_EQ(expected, CheckDriveLetter(letter, kAccessReadWrite, fileSystem)) << letter;
  }
}

TEST_F(DriveCheckTest, PathsPassOnAWritableDriveOrShareRoot) {
  ClWinFileSystem fileSystem;
  const std::string share = std::string("\\\\") + kShareServer + "\\" + kShareName;
  // A share root with no path below it is refused, and so is a share that does not exist on the
  // server; paths under the existing share pass at any depth.
  const std::pair<std::string, bool> cases[] = {
      {"C:\\out.xml", true},
      {"Q:\\out.xml", false},
      {"N:\\out.xml", true},
      {share + "\\out.xml", true},
      {share + "\\sub\\out.xml", true},
      {share, false},  // server and share alone
      {std::string("\\\\") + kShareServer + "\\missing\\out.xml", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(expected, CheckPathDrive(path, fileSystem)) << path;
}

class SettingsFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test gets an empty folder, and the settings folder two levels below it does not exist
    // until something makes it.
    m_folder = FreshFolder(L"settings");
    m_settingsFolder = m_folder + "app\\settings\\";
    m_file = m_settingsFolder + kSettingsFileName;
  }
  std::string m_folder;
  std::string m_settingsFolder;
  std::string m_file;
  ClWinFileSystem m_fileSystem;
};

TEST_F(SettingsFileTest, FirstWriteMakesTheFolderAndOneLineLaterWritesMoveTheLineLast) {
  ClSettingsFile settings(m_fileSystem, m_settingsFolder, kSettingsFileName);
  // Nothing is stored yet, because the file does not exist.
  EXPECT_FALSE(settings.Read("u1/0/12:").has_value());
  // The first Write makes both app and settings. The record is the key followed by the four values
  // joined by slashes and ended by a newline.
  ASSERT_TRUE(settings.Write("u1/0/12:", {4, 3, 1, "C:\\表\\a.xml"}));
  EXPECT_EQ("u1/0/12:4/3/1/C:\\表\\a.xml\n", ReadBytes(m_file));

  ASSERT_TRUE(settings.Write("u2/0/12:", {5, 4, 2, ""}));
  // Rewriting u1 drops its old line and appends the new one, so u2, written in between, now comes
  // first. u2's empty path leaves its line ending in a slash.
  ASSERT_TRUE(settings.Write("u1/0/12:", {6, 3, 2, "D:\\b.xml"}));
  EXPECT_EQ("u2/0/12:5/4/2/\nu1/0/12:6/3/2/D:\\b.xml\n", ReadBytes(m_file));
  const std::optional<AcceptedConditions> read = settings.Read("u1/0/12:");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(6, read->startMonth);
  EXPECT_EQ("D:\\b.xml", read->outputPath);
  // Names lists the whole folder, so any file left over from writing would show here.
  EXPECT_EQ(std::vector<std::wstring>{L"BelTri18ToKV25.env"}, Names(m_settingsFolder)) << "nothing else is left";
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileExactlyAsItWas) {
  const std::string before = "u2/0/12:5/4/2/P\nu1/0/12:1/12/1/Q\n";
  ClSettingsFile settings(m_fileSystem, m_settingsFolder, kSettingsFileName);
  ASSERT_TRUE(CreateFolderPath(m_settingsFolder, m_fileSystem));
  WriteBytes(m_file, before);

  // Another program reads the file: the new content is written aside, but cannot replace it.
  ClFileHandle reader(CreateFileW(cp932::ToUtf16(m_file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(reader.IsValid());
  EXPECT_TRUE(settings.Read("u1/0/12:").has_value()) << "reading beside another reader works";
  EXPECT_FALSE(settings.Write("u1/0/12:", {4, 3, 1, "R"}));
  reader.Close();
  EXPECT_EQ(before, ReadBytes(m_file));
  EXPECT_EQ(std::vector<std::wstring>{L"BelTri18ToKV25.env"}, Names(m_settingsFolder)) << "no file is left behind";

  // Another program holds the file without sharing it: it cannot even be read.
  ClFileHandle holder(CreateFileW(cp932::ToUtf16(m_file).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder.IsValid());
  EXPECT_FALSE(settings.Read("u1/0/12:").has_value());
  EXPECT_FALSE(settings.Write("u1/0/12:", {4, 3, 1, "R"}));
  holder.Close();
  EXPECT_EQ(before, ReadBytes(m_file));
  EXPECT_EQ(std::vector<std::wstring>{L"BelTri18ToKV25.env"}, Names(m_settingsFolder));
}

TEST_F(SettingsFileTest, AHugeForeignFileIsNeitherReadNorReplaced) {
  ASSERT_TRUE(CreateFolderPath(m_settingsFolder, m_fileSystem));
  // The valid first line is followed by kMaxFileBytes zero bytes, so the file exceeds the limit by
  // that line's 16 bytes.
  const std::string huge = "u1/0/12:4/3/1/P\n" + std::string(ClSettingsFile::kMaxFileBytes, '\0');
  WriteBytes(m_file, huge);
  ClSettingsFile settings(m_fileSystem, m_settingsFolder, kSettingsFileName);
  EXPECT_FALSE(settings.Read("u1/0/12:").has_value());
  EXPECT_FALSE(settings.Write("u1/0/12:", {4, 3, 1, "R"}));
  // The size is unchanged, so Write did not replace the file.
  EXPECT_EQ(huge.size(), ReadBytes(m_file).size());
}

TEST_F(SettingsFileTest, WithoutASettingsFolderNothingIsWritten) {
  // An empty settings folder leaves nowhere to write.
  ClSettingsFile settings(m_fileSystem, "", kSettingsFileName);
  EXPECT_FALSE(settings.Write("u1/0/12:", {4, 3, 1, "R"}));
  // A folder named with a control character cannot be made, so Write fails. m_folder stays empty,
  // so no level of the path is left behind.
  ClSettingsFile unmakeable(m_fileSystem, m_folder + kRefusedName + "\\", kSettingsFileName);
  EXPECT_FALSE(unmakeable.Write("u1/0/12:", {4, 3, 1, "R"}));
  EXPECT_TRUE(Names(m_folder).empty());
}

}  // namespace
