#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MemoryOutputFile.h"
#include "report/ClXmlWriter.h"

namespace {

struct LineCase {
  const char* name;
  std::function<int(ClXmlWriter&)> write;
  std::string expected;
};

TEST(XmlWriterTest, EachOperationWritesExactlyOneLine) {
  const std::string sjisWith5C = "表示|";          // 0x95 0x5C 0x8E 0xA6 0x7C
  const std::string sjisWith7C = "\x83\x7C";       // ポ: second byte 0x7C
  const LineCase cases[] = {
      {"leaf with escaped attribute",
       [](ClXmlWriter& w) { return w.WriteElement("Item", "120", 5, "Label", "A&B<C"); },
       "\t\t\t\t\t<Item Label=\"A&amp;B&lt;C\">120</Item>\r\n"},
      {"apostrophe and quote in text", [](ClXmlWriter& w) { return w.WriteElement("Line", "it's \"x\"", 0); },
       "<Line>it&apos;s &quot;x&quot;</Line>\r\n"},
      {"all five escapes at once", [](ClXmlWriter& w) { return w.WriteElement("T", "<&>\"'", 1); },
       "\t<T>&lt;&amp;&gt;&quot;&apos;</T>\r\n"},
      {"depth 0 start tag", [](ClXmlWriter& w) { return w.StartElement("REPORT", 0); }, "<REPORT>\r\n"},
      {"depth 6 end tag", [](ClXmlWriter& w) { return w.EndElement("X", 6); }, "\t\t\t\t\t\t</X>\r\n"},
      {"empty text is never self-closing", [](ClXmlWriter& w) { return w.WriteElement("Select", "", 3); },
       "\t\t\t<Select></Select>\r\n"},
      {"empty attribute value is written",
       [](ClXmlWriter& w) { return w.StartElement("CurrentAssets", 4, "Label", "流動資産", "Amount", ""); },
       "\t\t\t\t<CurrentAssets Label=\"流動資産\" Amount=\"\">\r\n"},
      {"absent value leaves the attribute out",
       [](ClXmlWriter& w) { return w.StartElement("A", 1, "Label", nullptr); }, "\t<A>\r\n"},
      {"second attribute without a first is not written",
       [](ClXmlWriter& w) { return w.WriteElement("A", "1", 1, nullptr, nullptr, "Amount", "5"); },
       "\t<A>1</A>\r\n"},
      {"two attributes on a leaf",
       [](ClXmlWriter& w) { return w.WriteElement("GrossProfit", "", 3, "Label", "x", "Amount", "-1"); },
       "\t\t\t<GrossProfit Label=\"x\" Amount=\"-1\"></GrossProfit>\r\n"},
      {"double-byte text with 0x5C and 0x7C passes unchanged",
       [&](ClXmlWriter& w) { return w.WriteElement("Line", sjisWith5C + sjisWith7C, 2, "Label", sjisWith5C.c_str()); },
       "\t\t<Line Label=\"" + sjisWith5C + "\">" + sjisWith5C + sjisWith7C + "</Line>\r\n"},
      {"long values are written whole",
       [](ClXmlWriter& w) { return w.WriteElement("Line", std::string(600, 'x'), 1); },
       "\t<Line>" + std::string(600, 'x') + "</Line>\r\n"},
  };
  for (const LineCase& c : cases) {
    MemoryOutputFile file;
    ClXmlWriter writer;
    ASSERT_EQ(0, writer.Open(&file, "out.xml"));
    EXPECT_EQ(1, c.write(writer)) << c.name;
    EXPECT_EQ(c.expected, file.bytes) << c.name;
    EXPECT_EQ(1u, file.requests.size()) << c.name;
  }
}

TEST(XmlWriterTest, ControlBytesBecomeSpacesAndTabsStay) {
  // Every byte below 0x20 in text and attribute: the line stays one well-formed line.
  std::string controls;
  std::string spaced;
  for (int byte = 0; byte < 0x20; ++byte) {
    controls += static_cast<char>(byte);
    spaced += byte == '\t' ? '\t' : ' ';
  }
  MemoryOutputFile file;
  ClXmlWriter writer;
  ASSERT_EQ(0, writer.Open(&file, "out.xml"));
  ASSERT_EQ(1, writer.WriteElement("Line", "ACME\x01" + controls + "表\r\n", 1, "Label", "a\r\nb\tc\x7F"));
  ASSERT_EQ(1, writer.StartElement("Item", 0, "Label", controls.c_str() + 1));
  EXPECT_EQ("\t<Line Label=\"a  b\tc\x7F\">ACME " + spaced + "表  </Line>\r\n<Item Label=\"" + spaced.substr(1) +
                "\">\r\n",
            file.bytes);
  EXPECT_EQ(2u, file.requests.size());
}

TEST(XmlWriterTest, DeclarationIsWrittenAsGiven) {
  MemoryOutputFile file;
  ClXmlWriter writer;
  writer.Open(&file, "out.xml");
  EXPECT_EQ(1, writer.WriteString("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"));
  EXPECT_EQ(44u, file.bytes.size());
}

TEST(XmlWriterTest, OpenNeedsAFileAndAPath) {
  MemoryOutputFile file;
  ClXmlWriter writer;
  EXPECT_EQ(-1, writer.Open(nullptr, "out.xml"));
  EXPECT_EQ(-1, writer.Open(&file, nullptr));
  EXPECT_EQ(-1, writer.Open(&file, ""));
  EXPECT_EQ(0, writer.Open(&file, "C:\\out\\a.xml"));
  EXPECT_EQ("C:\\out\\a.xml", file.path);
}

TEST(XmlWriterTest, FileThatCannotBeCreatedFailsEveryWrite) {
  MemoryOutputFile file;
  file.failOpen = true;
  ClXmlWriter writer;
  EXPECT_EQ(0, writer.Open(&file, "out.xml"));
  EXPECT_EQ(0, writer.WriteString("x"));
  EXPECT_EQ(0, writer.StartElement("A", 0));
  EXPECT_EQ(0, writer.WriteElement("A", "1", 0));
  EXPECT_EQ(0, writer.EndElement("A", 0));
  EXPECT_TRUE(file.bytes.empty());
}

TEST(XmlWriterTest, WriteErrorClosesTheFileAndFailsEveryLaterWrite) {
  MemoryOutputFile file;
  file.failAtWrite = 1;
  ClXmlWriter writer;
  writer.Open(&file, "out.xml");
  EXPECT_EQ(1, writer.StartElement("A", 0));
  EXPECT_EQ(0, writer.StartElement("B", 1));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(0, writer.EndElement("A", 0));
  EXPECT_EQ("<A>\r\n", file.bytes);
  EXPECT_EQ(2u, file.requests.size());
  EXPECT_EQ(0, writer.Close());
}

}  // namespace
