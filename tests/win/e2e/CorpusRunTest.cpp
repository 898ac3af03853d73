// The corpus of stand-in companies (standin/corpus) through the real program, as a user would
// export them: each book's report is left in e2e-*/corpus/<book>/<book>.xml for the checking
// tool and the browser (test_corpus_tieout) and for the schema check over every report.
#include <gtest/gtest.h>

#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "RunFixture.h"

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The books listed in corpus\books.txt beside the tests: their file names without .json.
std::vector<std::string> BookNames() {
  std::istringstream lines(ClProgramFolder::ReadPath(ClProgramFolder::BinFolder() + L"\\corpus\\books.txt"));
  std::vector<std::string> names;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    names.push_back(line.substr(0, line.find(' ')));
  }
  return names;
}

TEST(CorpusRunTest, EveryBookExportsThroughTheRealProgram) {
  const std::vector<std::string> names = BookNames();
  ASSERT_FALSE(names.empty()) << "no books in corpus\\books.txt";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string book =
        ClProgramFolder::ReadPath(ClProgramFolder::BinFolder() + L"\\corpus\\" + Widen(name) + L".json");
    ASSERT_FALSE(book.empty());
    ProgramRun run(L"corpus\\" + Widen(name), json::parse(book));
    run.ExportAsProposed(run.folder.Path() + L"\\" + Widen(name) + L".xml");
    const std::string report = run.folder.ReadFile(Widen(name) + L".xml");
    EXPECT_EQ(0u, report.rfind(kDeclaration, 0)) << "no report, or not an export";
  }
}

}  // namespace
