// tieout FILE: reads an exported statements document and prints whether its figures hang
// together. Exit 0 when the file was read, whatever the differences; 2 when it is not such a
// document (or no file was given).
#include <cstdio>
#include <string>

#include "StatementTree.h"
#include "TieOut.h"
#include "TieOutReport.h"

namespace {
constexpr int kRead = 0;
constexpr int kNotAReport = 2;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tieout EXPORTED_XML\n");
    return kNotAReport;
  }
  StatementTree tree;
  if (!tree.LoadFile(argv[1])) {
    std::fprintf(stderr, "tieout: %s: %s\n", argv[1], tree.Failure().c_str());
    return kNotAReport;
  }
  const TieOut tieOut(tree.Root());
  const std::string report = FormatTieOutReport(argv[1], tree.Root(), tieOut);
  std::fwrite(report.data(), 1, report.size(), stdout);
  return kRead;
}
