/*
 * Checks how a product name and version are read from the tagged lines of SUPPORT.INF in a program
 * folder, through ClSupportInfo's getters and through ReadSupportText. The two must agree on every
 * case. Each case writes the file's bytes raw into a fresh temporary folder, so line ends, 0x1A
 * and long values arrive unchanged. A subclass whose ObtainBuffer fails checks that both getters
 * then return empty strings while messages are shown.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "message/ClMessageBox.h"
#include "report/ClSupportInfo.h"
#include "report/SupportText.h"

namespace {

class RecordingMessages : public ClMessageBox {
public:
  std::vector<std::string> shown;

protected:
  int Show(HWND, const std::string& text, const char* caption, uint32_t style) override {
    // Joining caption, text and style with '|' lets one string comparison check all three; the
    // style appears in decimal.
    shown.push_back(std::string(caption) + "|" + text + "|" + std::to_string(style));
    return 1;
  }
};

// Each test has a fresh program folder of its own, where SUPPORT.INF is looked for; the
// current folder is never consulted.
class SupportInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp rewrites the X's in place, so the template must be a writable array.
    char folder[] = "/tmp/supportinfoXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    // The trailing slash is needed because File() appends the name directly.
    m_folder = std::string(folder) + "/";
  }
  void TearDown() override {
    // The file goes first because rmdir only removes an empty folder; when no file exists the
    // remove simply fails.
    std::remove(File().c_str());
    rmdir(m_folder.c_str());
  }
  std::string File() const { return m_folder + "SUPPORT.INF"; }
  void WriteSupport(const std::string& bytes) const {
    std::FILE* file = std::fopen(File().c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::string m_folder;
};

struct LookupCase {
  const char* name;
  std::string file;  // "" with exists false: no file
  bool exists;
  std::string productName;
  std::string productVersion;
};

TEST_F(SupportInfoTest, LookupsReadTheTaggedLines) {
  // Sized so that the 10-byte tag plus WXYZ end exactly at byte 30000; the expected WXYZ shows
  // that nothing after that offset joins the value.
  const std::string farValue = std::string(30000 - 10 - 4, ' ');
  const LookupCase cases[] = {
      {"missing file", "", false, "", ""},
      {"both lines", "x\r\n[=製品名=]Kivora 25\r\n[=製品ﾊﾞｰｼﾞｮﾝ=]25.01.00\r\n", true, "Kivora 25", "25.01.00"},
      {"empty value", "[=製品名=]\r\n[=製品ﾊﾞｰｼﾞｮﾝ=]1\r\n", true, "", "1"},
      {"end-of-file mark ends a value", "[=製品名=]AB\x1A" "CD\r\n", true, "AB", ""},
      {"last line without a line end", "[=製品ﾊﾞｰｼﾞｮﾝ=]9.9", true, "", "9.9"},
      {"lone CR or LF stays in the value", "[=製品名=]A\nB\rC\r\n", true, "A\nB\rC", ""},
      {"first occurrence counts", "[=製品名=]one\r\n[=製品名=]two\r\n", true, "one", ""},
      {"long value is cut to 255 bytes", "[=製品名=]" + std::string(300, 'n') + "\r\n", true, std::string(255, 'n'), ""},
      {"value at the end of the buffer", farValue + "[=製品名=]" + "WXYZ" + "tail-beyond-the-buffer", true, "WXYZ", ""},
  };
  for (const LookupCase& c : cases) {
    // Removing first keeps a file from an earlier case out of the missing-file case.
    std::remove(File().c_str());
    if (c.exists) WriteSupport(c.file);
    RecordingMessages messages;
    ClSupportInfo support(m_folder, &messages);
    EXPECT_EQ(c.productName, support.GetProductName()) << c.name;
    EXPECT_EQ(c.productVersion, support.GetProductVersion()) << c.name;
    // What the run reads before the report is written.
    const SupportText text = ReadSupportText(m_folder, &messages, nullptr);
    EXPECT_EQ(c.productName, text.productName) << c.name;
    EXPECT_EQ(c.productVersion, text.productVersion) << c.name;
    // No case, the missing file included, shows any message.
    EXPECT_TRUE(messages.shown.empty()) << c.name;
  }
}

class NoMemorySupportInfo : public ClSupportInfo {
public:
  using ClSupportInfo::ClSupportInfo;

protected:
  // Failing here leaves the file unread, whatever it holds.
  bool ObtainBuffer(std::vector<unsigned char>&) override { return false; }
};

TEST_F(SupportInfoTest, MissingMemoryShowsItsMessageAndGivesEmptyValues) {
  WriteSupport("[=製品名=]Kivora\r\n");
  RecordingMessages messages;
  NoMemorySupportInfo support(m_folder, &messages);
  EXPECT_EQ("", support.GetProductName());
  EXPECT_EQ("", support.GetProductVersion());
  // Each lookup that finds no buffer tries again, and says so again.
  const std::vector<std::string> expected(2, "決算書|ﾒﾓﾘが不足しています。|48");
  EXPECT_EQ(expected, messages.shown);
}

}  // namespace
