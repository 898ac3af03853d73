// SUPPORT.INF: the product name and version looked up in the file, and written as the report
// writes them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MemoryOutputFile.h"
#include "FuzzCheck.h"
#include "ReportCheck.h"
#include "report/ClSupportInfo.h"
#include "report/ClXmlWriter.h"
#include "text/Cp932.h"

namespace {

constexpr char kFileName[] = "SUPPORT.INF";
constexpr char kEndOfFile = 0x1A;

// The file is read from the program's folder, given: a folder of this process's own, gone at exit.
char g_folder[] = "/tmp/fuzz_support_infoXXXXXX";

// The file is removed first because rmdir removes only an empty folder, and the process leaves the
// folder before removing it.
void RemoveFolder() {
  std::remove(kFileName);
  if (chdir("/") == 0) rmdir(g_folder);
}

// Runs once at load, before any input: the process aborts if it cannot make and enter its folder,
// since every input writes SUPPORT.INF into the current folder.
const bool kInFolder = [] {
  if (mkdtemp(g_folder) == nullptr || chdir(g_folder) != 0) std::abort();
  std::atexit(RemoveFolder);
  return true;
}();

void CheckValue(const std::string& value, const std::string& file) {
  FUZZ_CHECK(value.size() <= ClSupportInfo::kValueMaxBytes, "a value holds at most 255 bytes");
  FUZZ_CHECK(value.find('\0') == std::string::npos, "no zero byte in a value");
  FUZZ_CHECK(value.find("\r\n") == std::string::npos, "a value ends at its line's end");
  FUZZ_CHECK(value.find(kEndOfFile) == std::string::npos, "a value ends at the end-of-file mark");
  FUZZ_CHECK(cp932::CutAtCharBoundary(value, value.size()) == value, "a value holds whole characters");
  // Each value must be a piece of the bytes ClSupportInfo reads, so it is checked against read
  // rather than the whole input.
  FUZZ_CHECK(value.empty() || file.find(value) != std::string::npos, "a value comes from the file");

  MemoryOutputFile output;
  output.Open("report.xml");
  ClXmlWriter writer(output);
  writer.WriteElement("PROGRAMNAME", value);
  FUZZ_CHECK(writer.Ok(), "the value is written");
  FUZZ_CHECK(report_check::LayoutFault(output.bytes).empty(), "the value's element is one line");
  // Well-formedness is checked only for values that convert to UTF-8; the layout check above holds
  // for any value.
  if (report_check::Cp932ToUtf8(value)) {
    FUZZ_CHECK(report_check::ReportFault(output.bytes).empty(), "the value's element is well-formed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  // Mode wb truncates, so no bytes of an earlier input stay in the file.
  std::FILE* out = std::fopen(kFileName, "wb");
  if (out == nullptr) std::abort();
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);

  ClSupportInfo support(std::string(g_folder) + "/", nullptr);
  const std::string name = support.GetProductName();
  const std::string version = support.GetProductVersion();
  // Only the first 30,000 bytes are read.
  const std::string read = file.substr(0, ClSupportInfo::kBufferBytes);
  CheckValue(name, read);
  CheckValue(version, read);
  return 0;
}
