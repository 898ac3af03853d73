#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aggregate/NoteSettings.h"

namespace {

struct SettingCase {
  std::string text;
  bool expected;
};

TEST(NoteSettingsTest, InputModeIsOnForAPositiveNumber) {
  const SettingCase cases[] = {
      {"InputMode=0\r\n", 0},
      {"InputMode=2\r\n", 1},
      {"InputMode=-1\r\n", 0},
      {"[Notes]\r\nInputMode= +7 pages\r\n", 1},
      {"InputMode=abc\r\n", 0},
      {"InputMode=", 0},
      {"InputMode 1", 0},
      // The first "=" after the key may lie on a later line.
      {"InputMode\r\nX=3\r\n", 1},
      // The value ends at the line's end, even a lone CR or LF.
      {"InputMode=\r\n5\r\n", 0},
      {"InputMode=\n5", 0},
      {"InputMode=99999999999999999999", 1},
      {"Mode=1\r\n", 0},
      {"", 0},
  };
  for (const SettingCase& c : cases) EXPECT_EQ(c.expected, ParseInputMode(c.text)) << c.text;
}

TEST(NoteSettingsTest, NoteOnIsOnForAPositiveNumber) {
  const SettingCase cases[] = {
      {"Note=1\r\n", 1},
      {"Title=x\r\nNote=1\r\nPage=0\r\n", 1},
      {"Note=0\r\n", 0},
      {"Note=-3", 0},
      {"Note=", 0},
      {"Note=\r\n1\r\n", 0},
      {"Note= 12abc", 1},
      {"Notes=1", 0},
      {"", 0},
  };
  for (const SettingCase& c : cases) EXPECT_EQ(c.expected, ParseNoteOn(c.text)) << c.text;
}

struct DispCase {
  const char* name;
  std::string text;
  std::vector<int> flags;  // the leading flags; every later one stays at its start value
  int startValue;
};

TEST(NoteSettingsTest, DisplayFlagsFollowTheNoteSections) {
  std::string many;
  for (int i = 0; i < 52; ++i) {
    many += "[Note_" + std::to_string(100 + i) + "]\r\nDisp=" + std::to_string(i + 1) + "\r\n";
  }
  std::vector<int> fifty;
  for (int i = 0; i < 50; ++i) fifty.push_back(i + 1);

  const DispCase cases[] = {
      {"two sections", "[Note_01]\r\nDisp=1\r\n[Note_02]\r\nDisp=0\r\n", {1, 0}, 0},
      {"values keep their low byte", "[Note_01]\r\nDisp=257\r\n[Note_02]\r\nDisp=-1\r\n[Note_03]\r\nDisp=x\r\n",
       {1, -1, 0}, 0},
      // A section without a key takes the next section's value; that section adds none.
      {"section without Disp", "[Note_01]\r\nName=a\r\n[Note_02]\r\nDisp=1\r\n[Note_03]\r\nDisp=2\r\n", {1, 2}, 0},
      {"no sections", "InputMode=1\r\nDisp=1\r\n", {}, 7},
      {"empty text", "", {}, 7},
      {"Disp= ends the text", "[Note_01]\r\nDisp=", {0}, 7},
      {"Disp is not sought inside the header", "[Note_Disp=5]\r\nDisp=3\r\n", {3}, 0},
      // Fewer than 9 bytes after the header's start: nothing more is read.
      {"header at the end", "[Note_01]\r\nDisp=1\r\n[Note_", {1}, 7},
      {"Disp within the header's first 9 bytes", "[Note_]Disp=4", {}, 7},
      {"more sections than flags", many, fifty, 0},
  };
  for (const DispCase& c : cases) {
    NoteDisplayFlags flags;
    flags.fill(static_cast<signed char>(c.startValue));
    ParseNoteDisp(c.text, flags);
    for (std::size_t i = 0; i < kNoteDispCount; ++i) {
      const int expected = i < c.flags.size() ? c.flags[i] : c.startValue;
      EXPECT_EQ(expected, flags[i]) << c.name << ", flag " << i;
    }
  }
}

}  // namespace
