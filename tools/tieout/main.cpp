// tieout [--schema XSD] [--html PAGE] [--param NAME VALUE]... FILE
// Checks one exported statements document and prints its tie-out. Exit codes as diff and cmp
// use them, so that a script can gate on the result:
//   0  a valid export that ties out
//   1  a valid export that does not tie out (the differences are listed)
//   2  not a valid export (or trouble): one line on stderr says why
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ExportDocument.h"
#include "ExportRules.h"
#include "PreviewPage.h"
#include "SchemaCheck.h"
#include "StatementTree.h"
#include "TieOut.h"
#include "TieOutReport.h"

namespace {
constexpr int kTiesOut = 0;
constexpr int kDoesNotTieOut = 1;
constexpr int kNotAnExport = 2;

struct Options {
  std::string schema;
  std::string html;
  PreviewPage::Parameters parameters;
  std::string file;
};

int Usage(const char* why) {
  std::fprintf(stderr, "tieout: %s\nusage: tieout [--schema XSD] [--html PAGE] [--param NAME VALUE]... EXPORTED_XML\n",
               why);
  return kNotAnExport;
}

int Refuse(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "tieout: %s: %s\n", file.c_str(), reason.c_str());
  return kNotAnExport;
}

bool ParseOptions(int argc, char** argv, Options* options, std::string* why) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool more = i + 1 < argc;
    if (argument == "--schema" && more) {
      options->schema = argv[++i];
    } else if (argument == "--html" && more) {
      options->html = argv[++i];
    } else if (argument == "--param" && i + 2 < argc) {
      options->parameters.emplace_back(argv[i + 1], argv[i + 2]);
      i += 2;
    } else if (argument.rfind("--", 0) == 0 || !options->file.empty()) {
      *why = "unexpected argument " + argument;
      return false;
    } else {
      options->file = argument;
    }
  }
  if (options->file.empty()) *why = "no file given";
  return !options->file.empty();
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string why;
  if (!ParseOptions(argc, argv, &options, &why)) return Usage(why.c_str());

  SchemaCheck schema;
  if (!options.schema.empty() && !schema.LoadFile(options.schema)) return Refuse(options.file, schema.Failure());
  ExportDocument document;
  if (!document.LoadFile(options.file)) return Refuse(options.file, document.Failure());
  if (!options.schema.empty() && !schema.Validate(document.Document())) return Refuse(options.file, schema.Failure());
  StatementTree tree;
  if (!tree.LoadDocument(document.Document())) return Refuse(options.file, tree.Failure());
  const std::string broken = ExportRuleFailure(tree.Root());
  if (!broken.empty()) return Refuse(options.file, broken);

  const TieOut tieOut(tree.Root());
  if (!options.html.empty()) {
    PreviewPage page;
    if (!page.Write(document.Document(), tieOut, options.parameters, options.html)) {
      return Refuse(options.file, page.Failure());
    }
  }
  const std::string report = FormatTieOutReport(options.file, tree.Root(), tieOut);
  std::fwrite(report.data(), 1, report.size(), stdout);
  return tieOut.Findings().empty() ? kTiesOut : kDoesNotTieOut;
}
