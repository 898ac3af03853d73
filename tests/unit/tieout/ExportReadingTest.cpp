// How the checking tool reads an export: code page 932 as Windows reads it, no DOCTYPE, whole
// yen as the export writes them, and the rules of a valid export beyond the schema. The
// documents are built from bytes, so the code page 932 forms are spelled out; what the tool
// reads back is UTF-8 (u8 literals, since the tests' plain literals are code page 932).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ExportDocument.h"
#include "ExportRules.h"
#include "SchemaCheck.h"
#include "StatementTree.h"

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";

std::string Report(const std::string& basic, const std::string& data) {
  return kDeclaration + "<REPORT><BASIC>" + basic + "</BASIC><DATA><BalanceSheet/><IncomeStatement/>" + data +
         "</DATA></REPORT>\r\n";
}

TEST(ExportReadingTest, CodePage932ExtensionsAndAsciiBytesReadAsWindowsReadsThem) {
  struct Case {
    std::string bytes;  // code page 932
    std::string utf8;   // what the tool reads
  };
  const std::vector<Case> cases = {
      {"\x87\x8a", u8"㈱"},  {"\x87\x8b", u8"㈲"},  {"\x87\x40", u8"①"},  {"\x87\x53", u8"⑳"},
      {"\x87\x54", u8"Ⅰ"},   {"\x87\x82", u8"№"},   {"\xfa\xb1", u8"﨑"},  {"\xfb\xfc", u8"髙"},
      {"\xb6\xde", u8"ｶﾞ"},  {"\\", u8"\\"},       {"~", u8"~"},
  };
  for (const Case& c : cases) {
    StatementTree tree;
    ASSERT_TRUE(tree.LoadText(Report("<KOMONSAKINAME>" + c.bytes + "</KOMONSAKINAME>", ""))) << tree.Failure();
    EXPECT_EQ(c.utf8, tree.Root().Find("BASIC/KOMONSAKINAME")->text);
  }
}

TEST(ExportReadingTest, RefusalsAreOneReasonWithoutReadingAnythingElse) {
  struct Case {
    std::string bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {kDeclaration + "<!DOCTYPE REPORT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><REPORT>&x;</REPORT>",
       "DOCTYPE"},
      {kDeclaration + "<!DOCTYPE REPORT SYSTEM \"report.dtd\"><REPORT/>", "DOCTYPE"},
      {kDeclaration + "<!DOCTYPE REPORT [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><REPORT>&b;</REPORT>",
       "DOCTYPE"},
      // Refused where the DOCTYPE starts: its subset is never read, not even far enough to be
      // found broken.
      {kDeclaration + "<!DOCTYPE REPORT [<!ENTITY x SYSTEM>]><REPORT/>", "DOCTYPE"},
      {Report("<KOMONSAKINAME>\x87</KOMONSAKINAME>", ""), "not code page 932"},
      {kDeclaration + "<REPORT><DATA>", "not well-formed XML, line 2"},
  };
  for (const Case& c : cases) {
    ExportDocument document;
    EXPECT_FALSE(document.LoadBytes(c.bytes)) << c.bytes;
    EXPECT_NE(std::string::npos, document.Failure().find(c.reason)) << document.Failure();
    EXPECT_EQ(std::string::npos, document.Failure().find('\n')) << document.Failure();
  }
}

TEST(ExportReadingTest, YenAreTheExportsDigitsWithinWhatOneAccountHolds) {
  struct Case {
    const char* text;
    bool account;  // a valid Item or heading Amount
  };
  const std::vector<Case> cases = {
      {"0", false},          {"7", true},          {"-7", true},
      {"922337203685477", true},                   {"-922337203685477", true},
      {"922337203685478", false},                  {"-922337203685478", false},
      {"9223372036854775807", false},              {"1,000", false},
      {" 1000", false},      {"1000 ", false},     {"+5", false},
      {"007", false},        {"-0", false},        {"", false},
      {"-", false},          {"1e3", false},       {"2966300.5", false},
  };
  for (const Case& c : cases) {
    int64_t value = 0;
    EXPECT_EQ(c.account, ParseAccountYen(c.text, &value)) << '"' << c.text << '"';
  }
  // A sum of the statement of changes in net assets: any 64-bit figure with a positive
  // counterpart.
  int64_t largest = 0;
  EXPECT_TRUE(ParseYen("9223372036854775807", &largest));
  EXPECT_EQ(INT64_MAX, largest);
  EXPECT_TRUE(ParseYen("-9223372036854775807", nullptr));
  EXPECT_FALSE(ParseYen("-9223372036854775808", nullptr));
  EXPECT_FALSE(ParseYen("9223372036854775808", nullptr));
  // A sum may be zero, which the export writes as 0 only.
  for (const auto& [text, yen] : std::vector<std::pair<const char*, bool>>{
           {"0", true}, {"-0", false}, {"00", false}, {"-012", false}, {"-12", true}}) {
    EXPECT_EQ(yen, ParseYen(text, nullptr)) << '"' << text << '"';
  }
}

TEST(ExportReadingTest, DatesAreDaysOfTheCalendar) {
  const std::pair<const char*, bool> cases[] = {
      {"20241231", true},  {"20240131", true},  {"20241131", false}, {"20241301", false}, {"20240001", false},
      {"20240400", false}, {"20240229", true},  {"20250229", false}, {"20000229", true},  {"21000229", false},
      {"20240230", false}, {"2024041", false},  {"2024-4-1", false}, {"202404011", false}, {"00000101", false},
  };
  for (const auto& [date, day] : cases) EXPECT_EQ(day, IsCalendarDate(date)) << date;
}

TEST(ExportReadingTest, RulesBeyondTheSchema) {
  const std::string year = "<JIGYOUNENDOFROM>20240401</JIGYOUNENDOFROM><JIGYOUNENDOTO>20250331</JIGYOUNENDOTO>";
  const std::string schedule = "<ScheduleCostGoodsManufactured/>";
  auto cos = [](const char* code) { return std::string("<PATTERN><PL><Cos>") + code + "</Cos></PL></PATTERN>"; };
  auto equity = [](std::vector<std::string> names) {
    std::string text = "<StatementChangesNetAssets><Select>1</Select>";
    for (const std::string& name : names) text += "<ChangesNetAssetsItem><AccountList>" + name + "</AccountList></ChangesNetAssetsItem>";
    return text + "</StatementChangesNetAssets>";
  };
  // 資本金, 繰越利益剰余金 and 自己株式 in code page 932.
  const std::string capital = "\x8e\x91\x96\x7b\x8b\xe0";
  const std::string retained = "\x8c\x4a\x89\x7a\x97\x98\x89\x76\x8f\xe8\x97\x5d\x8b\xe0";
  const std::string treasury = "\x8e\xa9\x8c\xc8\x8a\x94\x8e\xae";
  struct Case {
    std::string document;
    const char* failure;  // empty: valid
  };
  const std::vector<Case> cases = {
      {Report(year + cos("F3"), schedule + equity({capital, retained, treasury})), ""},
      {Report(year + cos("F1"), ""), ""},
      {Report("<JIGYOUNENDOFROM>20230301</JIGYOUNENDOFROM><JIGYOUNENDOTO>20240229</JIGYOUNENDOTO>", ""), ""},
      {Report("<JIGYOUNENDOFROM>20250101</JIGYOUNENDOFROM><JIGYOUNENDOTO>20250231</JIGYOUNENDOTO>", ""),
       "JIGYOUNENDOTO \"20250231\" is not a day of the calendar"},
      {Report("<JIGYOUNENDOFROM>21000229</JIGYOUNENDOFROM><JIGYOUNENDOTO>21010228</JIGYOUNENDOTO>", ""),
       "JIGYOUNENDOFROM \"21000229\" is not a day"},
      {Report("<JIGYOUNENDOFROM>20250401</JIGYOUNENDOFROM><JIGYOUNENDOTO>20250331</JIGYOUNENDOTO>", ""),
       "ends (20250331) before it starts (20250401)"},
      {Report("<JIGYOUNENDOFROM>20250331</JIGYOUNENDOFROM><JIGYOUNENDOTO>20250331</JIGYOUNENDOTO>", ""),
       "ends (20250331) on the day it starts (20250331)"},
      {Report("<JIGYOUNENDOFROM>20250101</JIGYOUNENDOFROM><JIGYOUNENDOTO>20251231</JIGYOUNENDOTO>", ""), ""},
      {Report(year + cos("F1"), schedule), "Cos is F1 but the schedule"},
      {Report(year + cos("F3"), ""), "Cos is F3 but there is no schedule"},
      {Report(year, equity({retained, capital})), "out of order or listed twice"},
      {Report(year, equity({capital, capital})), "out of order or listed twice"},
  };
  for (const Case& c : cases) {
    StatementTree tree;
    ASSERT_TRUE(tree.LoadText(c.document)) << tree.Failure();
    const std::string failure = ExportRuleFailure(tree.Root());
    if (*c.failure == '\0') {
      EXPECT_EQ("", failure);
    } else {
      EXPECT_NE(std::string::npos, failure.find(c.failure)) << failure;
    }
  }
}

// The schema comes from its own file alone: a schema that includes another file, even one next
// to it on this machine, is not usable.
TEST(ExportReadingTest, TheSchemaIsReadFromItsOwnFileAlone) {
  std::string folderTemplate = (std::filesystem::temp_directory_path() / "tieout-schema-XXXXXX").string();
  ASSERT_NE(nullptr, mkdtemp(folderTemplate.data()));
  const std::filesystem::path folder = folderTemplate;
  const std::string open = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">";
  const std::filesystem::path part = folder / "part.xsd";
  const std::filesystem::path whole = folder / "whole.xsd";
  std::ofstream(part) << open << "<xs:element name=\"REPORT\"/></xs:schema>";
  std::ofstream(whole) << open << "<xs:include schemaLocation=\"file://" << part.string() << "\"/></xs:schema>";

  SchemaCheck alone;
  EXPECT_TRUE(alone.LoadFile(part.string())) << alone.Failure();
  SchemaCheck including;
  EXPECT_FALSE(including.LoadFile(whole.string()));
  EXPECT_NE(std::string::npos, including.Failure().find("refused to read file://" + part.string()))
      << including.Failure();
  std::filesystem::remove_all(folder);
}

}  // namespace
