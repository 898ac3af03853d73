#include <gtest/gtest.h>

#include <string>

#include "conditions/PathOperations.h"

namespace {

const std::string kHyo = "表";  // second byte 0x5C

struct AppendCase {
  std::string path;
  std::size_t capacity;
  bool result;
  std::string expected;
};

TEST(PathOperationsTest, AppendPathSeparator) {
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
    std::string path = c.path;
    EXPECT_EQ(c.result, AppendPathSeparator(path, c.capacity)) << c.path;
    EXPECT_EQ(c.expected, path) << c.path;
  }
}

TEST(PathOperationsTest, IsInDoubleByteChar) {
  const std::string text = "a" + kHyo + "b";
  EXPECT_FALSE(IsInDoubleByteChar(text, 0));
  EXPECT_TRUE(IsInDoubleByteChar(text, 1));
  EXPECT_TRUE(IsInDoubleByteChar(text, 2));
  EXPECT_FALSE(IsInDoubleByteChar(text, 3));
  EXPECT_FALSE(IsInDoubleByteChar("", 0));
}

}  // namespace
