#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aggregate/NoteLines.h"

namespace {

struct EntityCase {
  std::string text;
  std::string decoded;
};

TEST(NoteLinesTest, EntitiesAreDecodedOneAfterTheOther) {
  const EntityCase cases[] = {
      {"A&amp;B &lt;C&gt; &apos;D&apos; &quot;E&quot;", "A&B <C> 'D' \"E\""},
      // "&amp;" goes first, so what it makes is decoded by the later replacements...
      {"A&amp;lt;B", "A<B"},
      {"&amp;quot;", "\""},
      // ...but it does not decode its own result again.
      {"&amp;amp;", "&amp;"},
      // "&lt;" runs before "&amp;"'s result could be read as a later entity.
      {"&lt;amp;", "<amp;"},
      {"&amp", "&amp"},
      {"注記&amp;説明", "注記&説明"},
      {"", ""},
  };
  for (const EntityCase& c : cases) EXPECT_EQ(c.decoded, DecodeNoteEntities(c.text)) << c.text;
}

struct SplitCase {
  std::string text;
  std::vector<std::string> lines;
};

TEST(NoteLinesTest, TextIsSplitAtLineBreaks) {
  const SplitCase cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\r\n", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"abc", {"abc"}},
      {"", {}},
      // A lone CR or LF stays inside its line.
      {"a\rb\nc\r\nd\n", {"a\rb\nc", "d\n"}},
      {"a\r\r\n", {"a\r"}},
      // Tags and texts are decoded alike.
      {"<Line>x&amp;y</Line>\r\n&lt;ID&gt;1", {"<Line>x&y</Line>", "<ID>1"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(c.lines, SplitNoteLines(c.text)) << c.text;
}

TEST(NoteLinesTest, LongLinesStayWhole) {
  const std::string line(5000, 'x');
  const std::vector<std::string> lines = SplitNoteLines(line + "\r\n" + line + "&amp;");
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(line, lines[0]);
  EXPECT_EQ(line + "&", lines[1]);
}

}  // namespace
