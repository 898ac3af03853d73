// The export's cost per account against the floor of its output: aggregation of the stand-in's
// accounts plus the three main statements written to a real file, beside the same write
// requests replayed alone. Goal: at most 3 times the floor, per account flat across sizes.
//
//   bench_export                 all sizes, then a summary table
//   bench_export --peak N        (used by the above) peak memory of one export of N accounts
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryOutputFile.h"
#include "WriteLines.h"
#include "ExportRun.h"
#include "PeakMemory.h"
#include "report/ClStdioOutputFile.h"

namespace {

const std::size_t kSizes[] = {1000, 10000, 100000};
constexpr double kMiB = 1024.0;

std::string OutputPath() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/bench_export_" +
           std::to_string(getpid()) + ".xml";
  }();
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Peak resident growth, in KiB, of one export (and of one floor) of a book already loaded:
// the book itself, built by the stand-in, is not the export's memory.
int PeakMode(std::size_t accounts) {
  const std::string failure = ExportRun::LoadBook(accounts);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  const ExportRun run;
  const std::string path = OutputPath();
  // Give back what loading freed, so that the export cannot hide in it.
  malloc_trim(0);
  if (!peak_memory::Reset()) return 1;
  long base = peak_memory::ResidentKiB();
  {
    ClStdioOutputFile file;
    if (!run.Run(file, path)) return 1;
  }
  const long exportPeak = peak_memory::HighWaterKiB() - base;

  MemoryOutputFile captured;
  run.Run(captured, path);
  malloc_trim(0);
  if (!peak_memory::Reset()) return 1;
  base = peak_memory::ResidentKiB();
  if (!WriteLines(captured.requests, path)) return 1;
  const long floorPeak = peak_memory::HighWaterKiB() - base;
  std::remove(path.c_str());
  std::printf("%ld %ld\n", exportPeak, floorPeak);
  return 0;
}

// What a size needs before it is timed: its book loaded, the report's write requests captured
// and checked against the file on disk, and its peaks measured in a fresh process.
struct Prepared {
  std::size_t accounts = 0;
  std::string error;
  std::vector<std::string> lines;
  double exportPeakMiB = -1;
  double floorPeakMiB = -1;
};

const Prepared& Prepare(std::size_t accounts) {
  static Prepared prepared;
  if (prepared.accounts == accounts) return prepared;
  prepared = Prepared();
  prepared.accounts = accounts;
  prepared.error = ExportRun::LoadBook(accounts);
  if (!prepared.error.empty()) return prepared;
  const ExportRun run;
  MemoryOutputFile captured;
  ClStdioOutputFile file;
  if (!run.Run(captured, OutputPath()) || !run.Run(file, OutputPath())) {
    prepared.error = "the export failed";
    return prepared;
  }
  if (ReadFile(OutputPath()) != captured.bytes) {
    prepared.error = "the captured requests differ from the file";
    return prepared;
  }
  prepared.lines = captured.requests;
  std::istringstream peaks(peak_memory::RunSelf({"--peak", std::to_string(accounts)}));
  long exportPeak = -1;
  long floorPeak = -1;
  if (peaks >> exportPeak >> floorPeak) {
    prepared.exportPeakMiB = static_cast<double>(exportPeak) / kMiB;
    prepared.floorPeakMiB = static_cast<double>(floorPeak) / kMiB;
  }
  return prepared;
}

void SetCounters(benchmark::State& state, const Prepared& prepared, double peakMiB) {
  // Seconds per account: accounts per second, averaged over the iterations and inverted.
  state.counters["per_account"] = benchmark::Counter(static_cast<double>(prepared.accounts),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.counters["lines"] = static_cast<double>(prepared.lines.size());
  state.counters["peak_MiB"] = peakMiB;
}

void Export(benchmark::State& state) {
  const Prepared& prepared = Prepare(static_cast<std::size_t>(state.range(0)));
  if (!prepared.error.empty()) {
    state.SkipWithError(prepared.error.c_str());
    return;
  }
  const ExportRun run;
  bool result = true;
  for (auto _ : state) {
    ClStdioOutputFile file;
    result = run.Run(file, OutputPath()) && result;
  }
  if (!result) state.SkipWithError("the export failed");
  SetCounters(state, prepared, prepared.exportPeakMiB);
}

void Floor(benchmark::State& state) {
  const Prepared& prepared = Prepare(static_cast<std::size_t>(state.range(0)));
  if (!prepared.error.empty()) {
    state.SkipWithError(prepared.error.c_str());
    return;
  }
  bool written = true;
  for (auto _ : state) written = WriteLines(prepared.lines, OutputPath()) && written;
  if (!written) state.SkipWithError("the file could not be written");
  SetCounters(state, prepared, prepared.floorPeakMiB);
}

// The console table, then one line per size: both times per account, their ratio, how the
// export's time per account moved against the smallest size, and the export's peak.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
  explicit SummaryReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // With repetitions the median stands for the size.
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!single && !median) continue;
      const auto perAccount = run.counters.find("per_account");
      const auto peak = run.counters.find("peak_MiB");
      if (perAccount == run.counters.end() || peak == run.counters.end()) continue;
      Row& row = m_rows[std::stoul(run.run_name.args)];
      const double nanoseconds = perAccount->second.value * 1e9;
      if (run.run_name.function_name == "export") {
        row.exportNs = nanoseconds;
        row.exportPeakMiB = peak->second.value;
      } else if (run.run_name.function_name == "floor") {
        row.floorNs = nanoseconds;
      }
    }
  }

  void Finalize() override {
    std::ostream& out = GetOutputStream();
    char line[200];
    std::snprintf(line, sizeof(line), "\n%10s %14s %14s %7s %8s %10s\n", "accounts", "export ns/acc",
                  "floor ns/acc", "ratio", "growth", "peak MiB");
    out << line;
    double firstExportNs = 0;
    for (const auto& [accounts, row] : m_rows) {
      if (row.exportNs <= 0) continue;
      if (firstExportNs <= 0) firstExportNs = row.exportNs;
      const double ratio = row.floorNs > 0 ? row.exportNs / row.floorNs : 0;
      std::snprintf(line, sizeof(line), "%10zu %14.0f %14.0f %7.2f %8.2f %10.1f\n", accounts, row.exportNs,
                    row.floorNs, ratio, row.exportNs / firstExportNs, row.exportPeakMiB);
      out << line;
    }
    ConsoleReporter::Finalize();
  }

private:
  struct Row {
    double exportNs = 0;
    double floorNs = 0;
    double exportPeakMiB = -1;
  };
  std::map<std::size_t, Row> m_rows;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) return PeakMode(std::strtoul(argv[2], nullptr, 10));

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Each size's export and floor run side by side, so that they share the disk's state.
  for (std::size_t accounts : kSizes) {
    const auto arg = static_cast<int64_t>(accounts);
    benchmark::RegisterBenchmark("export", Export)->Arg(arg)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("floor", Floor)->Arg(arg)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  SummaryReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::remove(OutputPath().c_str());
  return 0;
}
