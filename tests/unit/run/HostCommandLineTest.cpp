/*
 * Checks ParseHostCommandLine on "window,message,function,path". A field is stored only once the
 * comma after it is found, and the answer is true only when all three commas are found. The path
 * is the rest of the line, commas included. Unread fields keep their defaults, with functionNo at
 * 3.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/HostCommandLine.h"

namespace {

struct HandshakeCase {
  std::string commandLine;
  bool complete;
  uint32_t hostWnd;
  uint32_t hostMsg;
  int16_t functionNo;
  std::string hostPath;
};

TEST(HostCommandLineTest, ReadsEachFieldAsSoonAsItIsRead) {
  const std::string longPath = "D:\\" + std::string(600, 'x') + "\\a.xml";
  // Numbers skip leading spaces and stop at the first other character, and text gives 0. A
  // functionNo of 70000 wraps to 4464. For hostWnd, 4294967295 clamps to 2147483647, while -1
  // wraps to 0xFFFFFFFF.
  const HandshakeCase cases[] = {
      {"", 0, 0, 0, 3, ""},
      {"131,402,7,D:\\out\\a.xml", 1, 131, 402, 7, "D:\\out\\a.xml"},
      {"131,402,7,", 1, 131, 402, 7, ""},
      {"131,402,7,D:\\out\\a,b.xml", 1, 131, 402, 7, "D:\\out\\a,b.xml"},
      {"131,402", 0, 131, 0, 3, ""},
      {"131", 0, 0, 0, 3, ""},
      {"131,402,7", 0, 131, 402, 3, ""},
      {"131,402,70000,", 1, 131, 402, static_cast<int16_t>(70000 - 65536), ""},
      {"131,402,-5,", 1, 131, 402, -5, ""},
      {" 131 , 402x,+9,", 1, 131, 402, 9, ""},
      {"abc,def,ghi,p", 1, 0, 0, 0, "p"},
      {"4294967295,1,1,", 1, 2147483647u, 1, 1, ""},
      {"-1,1,1,", 1, 0xFFFFFFFFu, 1, 1, ""},
      {"131,402,7," + longPath, 1, 131, 402, 7, longPath},
  };
  for (const HandshakeCase& c : cases) {
    HostHandshake handshake;
    EXPECT_EQ(c.complete, ParseHostCommandLine(c.commandLine, handshake)) << c.commandLine;
    EXPECT_EQ(c.hostWnd, handshake.hostWnd) << c.commandLine;
    EXPECT_EQ(c.hostMsg, handshake.hostMsg) << c.commandLine;
    EXPECT_EQ(c.functionNo, handshake.functionNo) << c.commandLine;
    EXPECT_EQ(c.hostPath, handshake.hostPath) << c.commandLine;
  }
}

}  // namespace
