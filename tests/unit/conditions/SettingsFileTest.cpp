// The settings file over a file system in memory: where the line goes, what it leaves of the
// other lines, and what a file that cannot be read keeps.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ClStubFileSystem.h"
#include "RecordingRunTrace.h"
#include "conditions/ClSettingsFile.h"

namespace {

// Files with contents; a file in `unreadable` exists but cannot be read (locked, or too large
// to be ours).
class ClMemoryFileSystem : public ClStubFileSystem {
public:
  bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes) const override {
    const auto found = contents.find(path);
    if (found == contents.end() || unreadable.count(path) != 0 || found->second.size() > maxBytes) return false;
    bytes = found->second;
    return true;
  }
  bool ReplaceFileContent(const std::string& path, const std::string& bytes) override {
    const std::size_t folderEnd = path.rfind('\\');
    if (folderEnd == std::string::npos || !IsFolder(path.substr(0, folderEnd + 1))) return false;
    contents[path] = bytes;
    files.insert(path);
    return true;
  }

  std::map<std::string, std::string> contents;
  std::set<std::string> unreadable;
};

const std::string kFolder = "C:\\Kivora\\settings\\";
const std::string kFile = kFolder + "BelTri18ToKV25.env";
const std::string kKey = "u1/0/12:";

TEST(SettingsFileTest, TheLineIsWrittenIntoTheSettingsFolderCreatedWithItsLevels) {
  ClMemoryFileSystem disk;
  disk.folders = {"C:\\"};
  ClSettingsFile settings(disk, kFolder, "BelTri18ToKV25.env");
  ASSERT_TRUE(settings.Write(kKey, AcceptedConditions{4, 3, 1, "C:\\out\\a.xml"}));
  EXPECT_EQ((std::vector<std::string>{"C:\\Kivora\\", kFolder}), disk.created);
  EXPECT_EQ((std::map<std::string, std::string>{{kFile, "u1/0/12:4/3/1/C:\\out\\a.xml\n"}}), disk.contents);
  const std::optional<AcceptedConditions> read = settings.Read(kKey);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(4, read->startMonth);
  EXPECT_EQ(3, read->endMonth);
  EXPECT_EQ(1, read->statement);
  EXPECT_EQ("C:\\out\\a.xml", read->outputPath);
}

TEST(SettingsFileTest, OtherLinesStayAndAFileThatCannotBeReadIsLeftAlone) {
  const std::string others = "u2/0/12:1/1/1/A\nu1/0/12:5/2/2/OLD\nu3/0/12:1/1/1/B\n";
  struct FileCase {
    const char* name;
    bool readable;
    bool written;
    std::string after;
  };
  const FileCase cases[] = {
      {"readable", true, true, "u2/0/12:1/1/1/A\nu3/0/12:1/1/1/B\nu1/0/12:4/3/1/P\n"},
      {"locked or not ours", false, false, others},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClMemoryFileSystem disk;
    disk.folders = {"C:\\", "C:\\Kivora\\", kFolder};
    disk.files = {kFile};
    disk.contents[kFile] = others;
    if (!c.readable) disk.unreadable = {kFile};
    ClSettingsFile settings(disk, kFolder, "BelTri18ToKV25.env");
    EXPECT_EQ(c.written, settings.Write(kKey, AcceptedConditions{4, 3, 1, "P"}));
    EXPECT_EQ(c.after, disk.contents[kFile]);
    EXPECT_EQ(c.readable, settings.Read(kKey).has_value());
  }
}

TEST(SettingsFileTest, WithoutASettingsFolderNothingIsWrittenOrRead) {
  ClMemoryFileSystem disk;
  disk.folders = {"C:\\"};
  ClSettingsFile settings(disk, "", "BelTri18ToKV25.env");
  EXPECT_FALSE(settings.Write(kKey, AcceptedConditions{4, 3, 1, "P"}));
  EXPECT_FALSE(settings.Read(kKey).has_value());
  EXPECT_TRUE(disk.contents.empty());
  EXPECT_TRUE(disk.created.empty());
}

// A write that fails is traced with the settings file; an accounting application without a
// settings folder keeps no conditions, which is no failure.
TEST(SettingsFileTest, AFailedWriteIsTracedWithTheFile) {
  struct TraceCase {
    const char* name;
    std::string folder;
    bool readable;
    bool folderMade;
    std::vector<std::string> lines;
  };
  const TraceCase cases[] = {
      {"written", kFolder, true, true, {}},
      {"no settings folder", "", true, true, {}},
      {"file locked or not ours", kFolder, false, true, {"Bel: settings file not written: " + kFile}},
      {"folder cannot be made", kFolder, true, false, {"Bel: settings file not written: " + kFile}},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClMemoryFileSystem disk;
    disk.folders = {"C:\\"};
    if (c.folderMade) {
      disk.folders.insert({"C:\\Kivora\\", kFolder});
      disk.files = {kFile};
      disk.contents[kFile] = "u2/0/12:1/1/1/A\n";
    } else {
      disk.uncreatable = {"C:\\Kivora\\"};
    }
    if (!c.readable) disk.unreadable = {kFile};
    ClSettingsFile settings(disk, c.folder, "BelTri18ToKV25.env");
    RecordingRunTrace trace;
    // The trace is what this test reads; the answer has tests of its own.
    static_cast<void>(settings.Write(kKey, AcceptedConditions{4, 3, 1, "P"}));
    EXPECT_EQ(c.lines, trace.lines);
  }
}

}  // namespace
