/*
 * Checks ClXmlWriter, which turns element operations into CRLF-ended lines on an output file,
 * indented one tab per open level. Each operation must go out as a single write request. The five
 * XML special characters are escaped, control bytes other than tab become spaces, and double-byte
 * text passes unchanged. End tags follow the open levels, including unwritten and abandoned ones.
 * Once the file fails to open or a write fails, Ok stays false and no further request reaches the
 * file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MemoryOutputFile.h"
#include "report/ClXmlWriter.h"

namespace {

struct LineCase {
  const char* name;
  // Holding the operation as a function lets one loop run every case against a fresh file and
  // writer.
  std::function<void(ClXmlWriter&)> write;
  std::string expected;
};

// Opened before any writer is built, since a writer over an unopened file fails every write.
MemoryOutputFile OpenFile() {
  MemoryOutputFile file;
  file.Open("out.xml");
  return file;
}

TEST(XmlWriterTest, EachOperationWritesExactlyOneLine) {
  const std::string sjisWith5C = "表示|";          // 0x95 0x5C 0x8E 0xA6 0x7C
  const std::string sjisWith7C = "\x83\x7C";       // ポ: second byte 0x7C
  // In the double-byte case the second bytes 0x5C and 0x7C must be neither escaped nor split, and
  // the long case shows that text is never cut.
  const LineCase cases[] = {
      {"leaf with escaped attribute", [](ClXmlWriter& w) { w.WriteElement("Item", "120", {{"Label", "A&B<C"}}); },
       "<Item Label=\"A&amp;B&lt;C\">120</Item>\r\n"},
      {"apostrophe and quote in text", [](ClXmlWriter& w) { w.WriteElement("Line", "it's \"x\""); },
       "<Line>it&apos;s &quot;x&quot;</Line>\r\n"},
      {"all five escapes at once", [](ClXmlWriter& w) { w.WriteElement("T", "<&>\"'"); },
       "<T>&lt;&amp;&gt;&quot;&apos;</T>\r\n"},
      {"start tag", [](ClXmlWriter& w) { w.Open("REPORT"); }, "<REPORT>\r\n"},
      {"empty text is never self-closing", [](ClXmlWriter& w) { w.WriteElement("Select", ""); },
       "<Select></Select>\r\n"},
      {"empty attribute value is written",
       [](ClXmlWriter& w) { w.Open("CurrentAssets", {{"Label", "流動資産"}, {"Amount", ""}}); },
       "<CurrentAssets Label=\"流動資産\" Amount=\"\">\r\n"},
      {"two attributes on a leaf",
       [](ClXmlWriter& w) { w.WriteElement("GrossProfit", "", {{"Label", "x"}, {"Amount", "-1"}}); },
       "<GrossProfit Label=\"x\" Amount=\"-1\"></GrossProfit>\r\n"},
      {"double-byte text with 0x5C and 0x7C passes unchanged",
       [&](ClXmlWriter& w) { w.WriteElement("Line", sjisWith5C + sjisWith7C, {{"Label", sjisWith5C}}); },
       "<Line Label=\"" + sjisWith5C + "\">" + sjisWith5C + sjisWith7C + "</Line>\r\n"},
      {"long values are written whole", [](ClXmlWriter& w) { w.WriteElement("Line", std::string(600, 'x')); },
       "<Line>" + std::string(600, 'x') + "</Line>\r\n"},
  };
  // A fresh writer is at depth zero, so no case line is indented; one request per case shows that
  // tag, text and CRLF go out as one write.
  for (const LineCase& c : cases) {
    MemoryOutputFile file = OpenFile();
    ClXmlWriter writer(file);
    c.write(writer);
    EXPECT_TRUE(writer.Ok()) << c.name;
    EXPECT_EQ(c.expected, file.bytes) << c.name;
    EXPECT_EQ(1u, file.requests.size()) << c.name;
  }
}

TEST(XmlWriterTest, ControlBytesBecomeSpacesAndTabsStay) {
  // Every byte below 0x20 in text and attribute: the line stays one well-formed line.
  std::string controls;
  std::string spaced;
  // Covers every byte from 0x00 to 0x1F, with the expected string replacing each by a space except
  // the tab.
  for (int byte = 0; byte < 0x20; ++byte) {
    controls += static_cast<char>(byte);
    spaced += byte == '\t' ? '\t' : ' ';
  }
  MemoryOutputFile file = OpenFile();
  ClXmlWriter writer(file);
  // The attribute skips byte 0, while the text below carries all 32 bytes.
  writer.Open("Item", {{"Label", controls.substr(1)}});
  writer.WriteElement("Line", "ACME\x01" + controls + "表\r\n", {{"Label", "a\r\nb\tc\x7F"}});
  EXPECT_TRUE(writer.Ok());
  // The Line is indented one tab because Item is still open; CR and LF inside values become two
  // spaces, and 0x7F, being above 0x1F, stays.
  EXPECT_EQ("<Item Label=\"" + spaced.substr(1) + "\">\r\n\t<Line Label=\"a  b\tc\x7F\">ACME " + spaced +
                "表  </Line>\r\n",
            file.bytes);
  EXPECT_EQ(2u, file.requests.size());
}

TEST(XmlWriterTest, EndTagsNameTheirElementAtTheDepthItWasOpened) {
  MemoryOutputFile file = OpenFile();
  ClXmlWriter writer(file);
  writer.WriteString("<?xml?>\r\n");
  writer.Open("A");
  writer.Open("B", {{"Label", "b"}});
  writer.WriteElement("Leaf", "1");
  writer.OpenUnwritten();
  writer.Open("C");
  writer.Open("D");
  writer.Open("E");
  writer.WriteElement("F", "6");
  // Six counts A, B, the unwritten level, C, D and E; the unwritten level writes no tag, yet it
  // still adds a tab to C and everything under it.
  EXPECT_EQ(6u, writer.Depth());
  writer.Close();
  writer.Close();
  writer.Close();
  writer.Close();  // the unwritten level: nothing
  writer.Close();
  writer.Close();
  EXPECT_EQ(0u, writer.Depth());
  writer.Close();  // nothing is open: nothing written, no failure
  EXPECT_EQ(0u, writer.Depth());
  EXPECT_TRUE(writer.Ok());
  EXPECT_EQ(
      "<?xml?>\r\n<A>\r\n\t<B Label=\"b\">\r\n\t\t<Leaf>1</Leaf>\r\n\t\t\t<C>\r\n\t\t\t\t<D>\r\n\t\t\t\t\t<E>\r\n"
      "\t\t\t\t\t\t<F>6</F>\r\n\t\t\t\t\t</E>\r\n\t\t\t\t</D>\r\n\t\t\t</C>\r\n\t</B>\r\n</A>\r\n",
      file.bytes);
}

TEST(XmlWriterTest, AbandonedElementsGetNoEndTag) {
  MemoryOutputFile file = OpenFile();
  ClXmlWriter writer(file);
  writer.Open("REPORT");
  writer.Open("DATA");
  writer.Open("BalanceSheet");
  // Abandon(1) drops to depth 1 without end tags for DATA and BalanceSheet, so the following Close
  // ends REPORT.
  writer.Abandon(1);
  writer.Close();
  EXPECT_EQ("<REPORT>\r\n\t<DATA>\r\n\t\t<BalanceSheet>\r\n</REPORT>\r\n", file.bytes);
}

TEST(XmlWriterTest, FileThatIsNotOpenFailsEveryWrite) {
  MemoryOutputFile file;
  file.failOpen = true;
  file.Open("out.xml");
  ClXmlWriter writer(file);
  // The failed open already shows before any write is tried.
  EXPECT_FALSE(writer.Ok());
  writer.WriteString("x");
  EXPECT_FALSE(writer.Ok());
  writer.Open("A");
  EXPECT_FALSE(writer.Ok());
  writer.WriteElement("A", "1");
  EXPECT_FALSE(writer.Ok());
  writer.Close();
  EXPECT_FALSE(writer.Ok());
  EXPECT_TRUE(file.requests.empty());
}

TEST(XmlWriterTest, AWriteErrorIsStickyAndNothingMoreReachesTheFile) {
  MemoryOutputFile file = OpenFile();
  // Counted from zero, so the second request, B's start tag, fails.
  file.failAtWrite = 1;
  ClXmlWriter writer(file);
  writer.Open("A");
  EXPECT_TRUE(writer.Ok());
  writer.Open("B");
  EXPECT_FALSE(writer.Ok());
  writer.WriteElement("C", "1");
  EXPECT_FALSE(writer.Ok());
  writer.Close();
  EXPECT_FALSE(writer.Ok());
  writer.Close();
  EXPECT_FALSE(writer.Ok());
  EXPECT_EQ("<A>\r\n", file.bytes);
  // Two requests: A's line and the failed one, with none after.
  EXPECT_EQ(2u, file.requests.size());
  EXPECT_TRUE(file.IsOpen()) << "the file stays its owner's to close";
}

}  // namespace
