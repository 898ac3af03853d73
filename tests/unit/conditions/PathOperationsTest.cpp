/*
 * Checks the path helpers on byte strings that may hold double-byte characters: appending a
 * separator, splitting a path into folder, file name, drive and the rest, trimming to a folder,
 * checking characters, and splitting off a drive or share root. The drive and folder checks run
 * against a ClStubFileSystem. Its record of access checks, created folders and removed folders
 * shows which roots were asked about. It also shows that a failed folder creation leaves the disk
 * as it found it. kHyo and kMinus appear in many cases so that a trail byte equal to a separator
 * or forbidden character is never taken as one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ClStubFileSystem.h"
#include "conditions/PathOperations.h"

namespace {

// A helper that scans byte by byte without regard to lead bytes would see a false separator inside
// this one character.
const std::string kHyo = "表";    // second byte 0x5C, the separator's code
// '|' is among the forbidden characters, so the CheckPathChars case with this character must still
// pass.
const std::string kMinus = "−";  // second byte 0x7C, the code of '|'

// One AppendPathSeparator case: the capacity passed with the path, the expected answer, and the
// path as it must look afterwards, also after a failure.
struct AppendCase {
  std::string path;
  std::size_t capacity;
  bool result;
  std::string expected;
};

TEST(PathOperationsTest, AppendPathSeparator) {
  // The capacity counts the terminating zero: "abc\\" and its zero need 3 + 1 + 1 = 5 bytes, so 4
  // fails and leaves the path as it was. An empty path fails. A path already ending in a separator
  // succeeds unchanged, while a path ending in kHyo still gets one.
  const AppendCase cases[] = {
      {"", 261, false, ""},
      {"C:\\temp", 261, true, "C:\\temp\\"},
      {"C:\\temp\\", 261, true, "C:\\temp\\"},
      {"C:\\" + kHyo, 261, true, "C:\\" + kHyo + "\\"},
      {"abc", 4, false, "abc"},          // no room for the separator and the zero
      {"abc", 5, true, "abc\\"},
      {"a" + kHyo, 4, true, "a" + kHyo},  // a double-byte end succeeds even when nothing fits
  };
  for (const AppendCase& c : cases) {
    // Each case works on its own copy, so the second expectation shows what the call left behind.
    std::string path = c.path;
    EXPECT_EQ(c.result, AppendPathSeparator(path, c.capacity)) << c.path;
    EXPECT_EQ(c.expected, path) << c.path;
  }
}

TEST(PathOperationsTest, IsInDoubleByteChar) {
  // Offset 0 is 'a', offsets 1 and 2 are the two bytes of kHyo, offset 3 is 'b'.
  const std::string text = "a" + kHyo + "b";
  EXPECT_FALSE(IsInDoubleByteChar(text, 0));
  EXPECT_TRUE(IsInDoubleByteChar(text, 1));
  EXPECT_TRUE(IsInDoubleByteChar(text, 2));
  EXPECT_FALSE(IsInDoubleByteChar(text, 3));
  EXPECT_FALSE(IsInDoubleByteChar("", 0));
}

// In every case below folder + fileName and drive + afterDrive each give the path back, since the
// folder keeps its trailing separator.
struct SplitCase {
  std::string path;
  std::string folder;
  std::string fileName;
  std::string drive;
  std::string afterDrive;
};

TEST(PathOperationsTest, SplitsFindOnlyRealSeparatorsAndColons) {
  // A drive without a separator stays inside the file name, a network path has no drive, and a
  // path ending in kHyo keeps kHyo as its file name.
  const SplitCase cases[] = {
      {"C:\\data\\out.xml", "C:\\data\\", "out.xml", "C:", "\\data\\out.xml"},
      {"C:out.xml", "", "C:out.xml", "C:", "out.xml"},
      {"out.xml", "", "out.xml", "", "out.xml"},
      {"C:\\data\\", "C:\\data\\", "", "C:", "\\data\\"},
      {"C:\\" + kHyo + "\\out.xml", "C:\\" + kHyo + "\\", "out.xml", "C:", "\\" + kHyo + "\\out.xml"},
      {"C:\\data\\" + kHyo, "C:\\data\\", kHyo, "C:", "\\data\\" + kHyo},
      {"\\\\srv\\share\\out.xml", "\\\\srv\\share\\", "out.xml", "", "\\\\srv\\share\\out.xml"},
      {"", "", "", "", ""},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(c.folder, GetFolderPart(c.path)) << c.path;
    EXPECT_EQ(c.fileName, GetFileNamePart(c.path)) << c.path;
    EXPECT_EQ(c.drive, GetDrivePart(c.path)) << c.path;
    EXPECT_EQ(c.afterDrive, GetAfterDrivePart(c.path)) << c.path;
  }
}

struct TrimCase {
  std::string path;
  bool result;
  std::string expected;
};

TEST(PathOperationsTest, TrimToFolderKeepsDriveAndFolders) {
  // A path that ends in a separator is kept. Otherwise the part after the last real separator
  // goes. "C:file.xml" has no separator after its drive and becomes the root "C:\\". A path with
  // no folder fails unchanged.
  const TrimCase cases[] = {
      {"C:\\a\\b\\file.xml", true, "C:\\a\\b\\"},
      {"C:\\a\\b", true, "C:\\a\\"},
      {"C:\\a\\b\\", true, "C:\\a\\b\\"},
      {"C:file.xml", true, "C:\\"},
      {"C:\\a\\" + kHyo, true, "C:\\a\\"},
      {"C:\\" + kHyo + "\\x.xml", true, "C:\\" + kHyo + "\\"},
      {"\\\\srv\\share\\x.xml", true, "\\\\srv\\share\\"},
      {"file.xml", false, "file.xml"},
      {"", false, ""},
      {"C:", false, "C:"},  // the separator would make it longer than it was
  };
  for (const TrimCase& c : cases) {
    std::string path = c.path;
    EXPECT_EQ(c.result, TrimToFolder(path)) << c.path;
    EXPECT_EQ(c.expected, path) << c.path;
  }
}

TEST(PathOperationsTest, CheckPathCharsRefusesDoubledSeparatorsAndForbiddenCharacters) {
  // Doubled separators are refused, yet the two leading ones of a network path are allowed. A
  // colon is allowed only right after a drive letter and never in a network path.
  const std::pair<std::string, bool> cases[] = {
      {"C:\\data\\out.xml", true},
      {"C:\\data\\\\out.xml", false},
      {"C:\\data\\*.xml", false},  // the proposed default path
      {"C:*.xml", false},          // directly after the colon
      {"C:\\a:b.xml", false},      // a second colon
      {"C:\\" + kHyo + "\\out.xml", true},
      {"C:\\a" + kMinus + "b.xml", true},  // a trail byte with the code of '|'
      {"out.xml", true},
      {"\\\\srv\\share\\out.xml", true},
      {"\\\\srv\\share\\\\out.xml", false},
      {"\\\\srv\\c:\\out.xml", false},  // any colon in a network path
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(expected, CheckPathChars(path)) << path;
  // Each listed character is put between 'a' and 'b' after a valid drive root, and each must be
  // refused; the colon here is a second colon.
  for (const char forbidden : std::string("/:,;*?><|\"")) {
    EXPECT_FALSE(CheckPathChars(std::string("C:\\a") + forbidden + "b.xml")) << forbidden;
  }
}

TEST(PathOperationsTest, SplitPathRootTakesDriveOrShare) {
  struct RootCase {
    std::string path;
    bool result;
    std::string root;
    std::string rest;
  };
  // The root keeps its trailing separator. A share root needs a server and a share followed by a
  // separator. "C:a\\" lacks the separator after its colon, and a path that starts with kHyo has
  // no drive letter.
  const RootCase cases[] = {
      {"C:\\a\\b\\", true, "C:\\", "a\\b\\"},
      {"\\\\srv\\share\\a\\", true, "\\\\srv\\share\\", "a\\"},
      {"\\\\srv\\share", false, "", ""},
      {"\\\\srv", false, "", ""},
      {"C:a\\", false, "", ""},
      {kHyo + ":\\a\\", false, "", ""},
  };
  for (const RootCase& c : cases) {
    std::string root;
    std::string rest;
    EXPECT_EQ(c.result, SplitPathRoot(c.path, root, rest)) << c.path;
    // After a failed split the contents of root and rest are not part of the expected behaviour.
    if (c.result) {
      EXPECT_EQ(c.root, root) << c.path;
      EXPECT_EQ(c.rest, rest) << c.path;
    }
  }
}

// Drives of every type the system reports; two of them refuse the access check.
ClStubFileSystem Drives() {
  ClStubFileSystem drives;
  // Each named type appears once. X: reports a type with no named constant, which the cases below
  // show is accepted.
  drives.driveTypes = {{"C:\\", kDriveFixed},   {"D:\\", kDriveFixed},     {"E:\\", kDriveRemovable},
                       {"N:\\", kDriveRemote},  {"M:\\", kDriveRemote},    {"Q:\\", kDriveCdRom},
                       {"R:\\", kDriveRamDisk}, {"U:\\", kDriveUnknown},   {"X:\\", 7}};
  // D: and M: have accepted types, so only their refused access check fails them; the locked share
  // does the same for network paths.
  drives.inaccessible = {"D:\\", "M:\\", "\\\\srv\\locked"};
  return drives;
}

TEST(PathOperationsTest, CheckDriveLetterFollowsTheDriveType) {
  // Fixed, removable, remote and the unnamed type pass. CD-ROM, RAM disk and unknown fail. K: has
  // no entry yet passes. Anything outside A to Z fails.
  const std::pair<char, bool> cases[] = {
      {'c', true},  {'C', true},  {'D', false}, {'E', true},  {'N', true},  {'M', false},
      {'Q', false}, {'R', false}, {'U', false}, {'X', true},  {'K', true},  // no root directory
      {'1', false}, {'\\', false}, {'\x95', false},
  };
  for (const auto& [letter, expected] : cases) {
    // A fresh stub per case keeps one case's access record out of the next.
    const ClStubFileSystem drives = Drives();
    EXPECT_EQ(expected, CheckDriveLetter(letter, kAccessReadWrite, drives)) << letter;
  }
  const ClStubFileSystem drives = Drives();
  CheckDriveLetter('c', kAccessReadWrite, drives);
  // One accepted call asks for access exactly once, with the upper-case root even for a lower-case
  // letter, and passes on the access wanted.
  ASSERT_EQ(1u, drives.accessAsked.size());
  EXPECT_EQ("C:\\", drives.accessAsked[0].first);
  EXPECT_EQ(kAccessReadWrite, drives.accessAsked[0].second);
}

TEST(PathOperationsTest, DriveLettersAToZInEitherCaseAreDrivesAndTheirNeighboursAreNot) {
  // Z: is where a network share is commonly mapped; A: the first removable drive.
  ClStubFileSystem drives;
  drives.driveTypes = {{"A:\\", kDriveRemovable}, {"Z:\\", kDriveRemote}};
  // The characters just before A and just after Z, in both cases, get no root and no access check.
  const std::pair<char, std::string> cases[] = {
      {'A', "A:\\"}, {'a', "A:\\"}, {'Z', "Z:\\"}, {'z', "Z:\\"},
      {'@', ""},     {'[', ""},     {'`', ""},     {'{', ""},
  };
  for (const auto& [letter, root] : cases) {
    // This stub is shared by all cases, so its record is emptied before each one.
    drives.accessAsked.clear();
    EXPECT_EQ(root, GetDriveRoot(letter)) << letter;
    EXPECT_EQ(!root.empty(), CheckDriveLetter(letter, kAccessReadWrite, drives)) << letter;
    if (root.empty()) {
      EXPECT_TRUE(drives.accessAsked.empty()) << letter;
    } else {
      ASSERT_EQ(1u, drives.accessAsked.size()) << letter;
      EXPECT_EQ(root, drives.accessAsked[0].first) << letter;
    }
  }
  EXPECT_TRUE(CheckPathDrive("z:\\share\\out.xml", drives));
  drives.inaccessible = {"Z:\\"};
  EXPECT_FALSE(CheckPathDrive("Z:\\share\\out.xml", drives));
}

TEST(PathOperationsTest, CheckPathDriveTakesTheDriveLetterOrTheShareRoot) {
  struct DriveCase {
    std::string path;
    bool result;
    std::string asked;  // the root given to the access check; empty: none
  };
  // A path that fails the character check, a refused drive type, a letter outside A to Z, or an
  // incomplete share path ends before any access check. A share is checked at its root without a
  // trailing separator, unlike a drive.
  const DriveCase cases[] = {
      {"C:\\data\\out.xml", true, "C:\\"},
      {"c:\\data\\out.xml", true, "C:\\"},
      {"D:\\out.xml", false, "D:\\"},
      {"Q:\\out.xml", false, ""},
      {"C:\\data\\\\out.xml", false, ""},
      {"1:\\out.xml", false, ""},
      {kHyo + "\\out.xml", false, ""},
      {"\\\\srv\\share\\out.xml", true, "\\\\srv\\share"},
      {"\\\\srv\\locked\\out.xml", false, "\\\\srv\\locked"},
      {"\\\\srv\\share", false, ""},
      {"\\\\srv", false, ""},
  };
  for (const DriveCase& c : cases) {
    const ClStubFileSystem drives = Drives();
    EXPECT_EQ(c.result, CheckPathDrive(c.path, drives)) << c.path;
    if (c.asked.empty()) {
      EXPECT_TRUE(drives.accessAsked.empty()) << c.path;
    } else {
      ASSERT_EQ(1u, drives.accessAsked.size()) << c.path;
      EXPECT_EQ(c.asked, drives.accessAsked[0].first) << c.path;
    }
  }
}

TEST(PathOperationsTest, RemoveCreatedFoldersStopsAtTheKeptFolderAndWantsItAbove) {
  ClStubFileSystem disk;
  disk.folders = {"C:\\", "C:\\X\\", "C:\\X\\NEW1\\", "C:\\X\\NEW1\\new2\\"};
  // The kept folder must be above the path, on the same drive, and the path must start with a
  // drive or share; each failure removes nothing.
  EXPECT_FALSE(RemoveCreatedFolders("C:\\X\\NEW1\\new2\\", "C:\\y\\", disk));
  EXPECT_FALSE(RemoveCreatedFolders("C:\\X\\NEW1\\new2\\", "D:\\X\\", disk));
  EXPECT_FALSE(RemoveCreatedFolders("X\\NEW1\\new2\\", "C:\\X\\", disk));  // no drive or share to place it
  EXPECT_TRUE(disk.removed.empty());
  // The file name is dropped and the kept folder is compared without regard to case. Removal runs
  // deepest first and stops before the kept folder.
  EXPECT_TRUE(RemoveCreatedFolders("C:\\X\\NEW1\\new2\\out.xml", "c:\\x\\", disk));
  EXPECT_EQ((std::vector<std::string>{"C:\\X\\NEW1\\new2\\", "C:\\X\\NEW1\\"}), disk.removed);
}

TEST(PathOperationsTest, CreateFolderPathBelowExistingFoldersRemovesOnlyTheLevelsItMade) {
  struct CreateCase {
    const char* name;
    std::set<std::string> existing;
    std::vector<std::string> created;
  };
  const std::string data = "C:\\data\\";
  const std::string new1 = data + "new1\\";
  const std::string new2 = new1 + "new2\\";
  const CreateCase cases[] = {
      {"two levels made below an existing folder", {"C:\\", data}, {new1, new2}},
      {"one level made below two existing folders", {"C:\\", data, new1}, {new2}},
      {"nothing made below three existing folders", {"C:\\", data, new1, new2}, {}},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClStubFileSystem disk;
    disk.folders = c.existing;
    // The deepest level can never be made, so each case fails and must undo whatever it made.
    disk.uncreatable = {new2 + "new3\\"};
    EXPECT_FALSE(CreateFolderPath(new2 + "new3\\out.xml", disk));
    EXPECT_EQ(c.created, disk.created);
    // Levels are made shallowest first and removed in reverse, leaving exactly the folders that
    // existed.
    const std::vector<std::string> removed(c.created.rbegin(), c.created.rend());
    EXPECT_EQ(removed, disk.removed);
    EXPECT_EQ(c.existing, disk.folders);
  }
}

TEST(PathOperationsTest, CreateFolderPathKeepsBelowTheSystemsPathLimit) {
  // A folder path of 260 bytes with its separator is made; one byte more is refused whole.
  for (const std::size_t folderBytes : {kPathCapacity - 1, kPathCapacity}) {
    // "C:\\" is 3 bytes and the trailing separator 1, so folderBytes - 4 x's give folderBytes in
    // all. kPathCapacity - 1 bytes is made; one byte more is refused before anything is created.
    const std::string folder = "C:\\" + std::string(folderBytes - 4, 'x') + "\\";
    ASSERT_EQ(folderBytes, folder.size());
    ClStubFileSystem disk;
    disk.folders = {"C:\\"};
    const bool fits = folderBytes < kPathCapacity;
    EXPECT_EQ(fits, CreateFolderPath(folder + "out.xml", disk)) << folderBytes;
    EXPECT_EQ(fits ? std::vector<std::string>{folder} : std::vector<std::string>{}, disk.created) << folderBytes;
  }
}

TEST(PathOperationsTest, CreateFolderPathRemovesItsLevelsWhenTheDeepestCannotBeMade) {
  // C:\new1\new2\ is made, then the last level fails; its length decides nothing.
  const std::string made = "C:\\new1\\new2\\";
  for (const std::size_t failingBytes : {made.size() + 2, kPathCapacity - 2, kPathCapacity - 1}) {
    // made is 13 bytes, so failingBytes = 15 gives one 'x' and a separator: 13 + 1 + 1 = 15.
    const std::string failing = made + std::string(failingBytes - made.size() - 1, 'x') + "\\";
    ASSERT_EQ(failingBytes, failing.size());
    ClStubFileSystem disk;
    disk.folders = {"C:\\"};
    disk.uncreatable = {failing};
    EXPECT_FALSE(CreateFolderPath(failing + "out.xml", disk)) << failingBytes;
    EXPECT_EQ((std::vector<std::string>{"C:\\new1\\", made}), disk.created) << failingBytes;
    // Both made levels go deepest first, leaving only C:\\, whatever the failing level's length.
    EXPECT_EQ((std::vector<std::string>{made, "C:\\new1\\"}), disk.removed) << failingBytes;
    EXPECT_EQ((std::set<std::string>{"C:\\"}), disk.folders) << failingBytes;
  }
}

}  // namespace
