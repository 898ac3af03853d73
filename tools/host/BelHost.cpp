// BelHost: starts an export program as its host would, drives its dialogs from the command
// line and prints what came back. See README.md for the options.
#include "ClDebugOutputReader.h"
#include "ClHostSession.h"
#include "ClMessagePump.h"
#include "ClWindowDriver.h"
#include "Utf8.h"
#include "resource.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Exit codes.
constexpr int kExitResult = 0;
// Returned for bad options and also for any failure to set up: no host window, a debug output that
// cannot be read, or a program that would not start.
constexpr int kExitUsage = 2;
// Stays the exit code when the wait ends because the program ended without posting a result.
constexpr int kExitNoResult = 3;
// Only a wait for the result that runs out gives this; a program that posted but then had to be
// terminated still exits with kExitResult.
constexpr int kExitTimeout = 4;

// How long the trace's reader may take to hand over the lines already written.
constexpr DWORD kTraceCatchUpMs = 5000;

// Conditions dialog.
const wchar_t kConditionsCaption[] = L"決算書 - 集計条件";

// The order matters: the underlying values 0, 1 and 2 index the rows of the table in ChooseButton.
enum class EnAnswer { Ok, Yes, No };

// Defaults: function 3, handshake on, 120 seconds. A statement of 0 and any unset optional leave
// that dialog field untouched.
struct StOptions {
  std::wstring program;
  std::wstring workDir;
  int function = 3;
  std::optional<std::wstring> path;
  bool handshake = true;
  UINT message = ClHostSession::kDefaultMessage;
  std::optional<std::wstring> start;
  std::optional<std::wstring> end;
  int statement = 0;
  std::optional<std::wstring> output;
  bool cancel = false;
  bool execute = false;
  std::vector<EnAnswer> answers;
  bool interactive = false;
  bool trace = false;
  double timeoutSeconds = 120;
};

// Flushed after each line, so that whoever reads the pipe sees every report line as soon as it is
// printed.
void Out(const std::string& line)
{
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Note(const std::string& line)
{
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// One line per box: line breaks of the text become the two characters \n.
std::string Escape(const std::wstring& text)
{
  // A CR LF pair counts as one break: "a\r\nb\rc" becomes "a\nb\nc" with a literal backslash and n
  // in place of each break.
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r') {
      if (i + 1 < text.size() && text[i + 1] == L'\n') {
        ++i;
      }
      out += L"\\n";
    } else if (text[i] == L'\n') {
      out += L"\\n";
    } else {
      out += text[i];
    }
  }
  return ToUtf8(out);
}

void Usage()
{
  Note("usage: BelHost [options] PROGRAM.exe\n"
       "  --function N  --path P  --no-handshake  --message N  --workdir D\n"
       "  --start M  --end M  --statement 1|2  --output P  --execute | --cancel\n"
       "  --answer yes|no|ok (repeatable)  --interactive  --timeout SECONDS  --trace");
}

// Fails on empty text and on any trailing character ("12x"). Base 0 lets "0x8001" and "32769" both
// parse.
bool ParseLong(const std::wstring& text, int base, long long& value)
{
  if (text.empty()) {
    return false;
  }
  wchar_t* end = nullptr;
  value = std::wcstoll(text.c_str(), &end, base);
  return *end == L'\0';
}

// The first bare argument is the program. A second one, or an unknown "--" option, fails. So do
// --execute and --cancel given together, and a missing program.
bool ParseOptions(int argc, wchar_t** argv, StOptions& options)
{
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    auto value = [&](std::wstring& out) {
      if (i + 1 >= argc) {
        Note("missing value for " + ToUtf8(arg));
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::wstring v;
    long long n = 0;
    if (arg == L"--function") {
      if (!value(v) || !ParseLong(v, 10, n)) return false;
      options.function = static_cast<int>(n);
    } else if (arg == L"--path") {
      if (!value(v)) return false;
      options.path = v;
    } else if (arg == L"--no-handshake") {
      options.handshake = false;
    } else if (arg == L"--message") {
      // Base 0 accepts hex or decimal; zero and negative messages are refused.
      if (!value(v) || !ParseLong(v, 0, n) || n <= 0) return false;
      options.message = static_cast<UINT>(n);
    } else if (arg == L"--workdir") {
      if (!value(options.workDir)) return false;
    } else if (arg == L"--start") {
      if (!value(v)) return false;
      options.start = v;
    } else if (arg == L"--end") {
      if (!value(v)) return false;
      options.end = v;
    } else if (arg == L"--statement") {
      if (!value(v) || !ParseLong(v, 10, n) || (n != 1 && n != 2)) return false;
      options.statement = static_cast<int>(n);
    } else if (arg == L"--output") {
      if (!value(v)) return false;
      options.output = v;
    } else if (arg == L"--execute") {
      options.execute = true;
    } else if (arg == L"--cancel") {
      options.cancel = true;
    } else if (arg == L"--answer") {
      if (!value(v)) return false;
      if (v == L"ok") options.answers.push_back(EnAnswer::Ok);
      else if (v == L"yes") options.answers.push_back(EnAnswer::Yes);
      else if (v == L"no") options.answers.push_back(EnAnswer::No);
      else return false;
    } else if (arg == L"--interactive") {
      options.interactive = true;
    } else if (arg == L"--trace") {
      options.trace = true;
    } else if (arg == L"--timeout") {
      if (!value(v)) return false;
      wchar_t* end = nullptr;
      options.timeoutSeconds = std::wcstod(v.c_str(), &end);
      // Written as !(x > 0) so that a NaN is refused along with zero and negatives.
      if (*end != L'\0' || !(options.timeoutSeconds > 0)) return false;
    } else if (arg.compare(0, 2, L"--") == 0 || !options.program.empty()) {
      Note("unexpected argument " + ToUtf8(arg));
      return false;
    } else {
      options.program = arg;
    }
  }
  return !options.program.empty() && !(options.execute && options.cancel);
}

// The button that answers a box: the wanted one when the box has it, else the box's only
// sensible choice, so that a box with just OK is still closed.
int ChooseButton(const StMessageBox& box, std::optional<EnAnswer> answer)
{
  // Rows follow EnAnswer, and each row is tried left to right. Example: "no" on a box with only OK
  // finds neither IDNO nor IDCANCEL and so picks IDOK.
  const int order[3][3] = {
      {IDOK, IDYES, IDCANCEL},   // ok
      {IDYES, IDOK, IDCANCEL},   // yes
      {IDNO, IDCANCEL, IDOK},    // no
  };
  // With no answer left, the "yes" row is used.
  const int row = static_cast<int>(answer.value_or(EnAnswer::Yes));
  for (int id : order[row]) {
    if (box.HasButton(id)) {
      return id;
    }
  }
  // A box that has none of the three listed buttons gets its first button, or IDOK when no buttons
  // were found.
  return box.buttons.empty() ? IDOK : box.buttons.front();
}

DWORD Remaining(ULONGLONG deadline)
{
  const ULONGLONG now = GetTickCount64();
  // Clamped to 0 once the deadline has passed, so that every wait below returns at once.
  return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

void DriveConditions(const ClWindowDriver& driver, HWND dialog, const StOptions& options,
                     ULONGLONG deadline)
{
  // A field that could not be set is only noted; the dialog is still submitted.
  auto set = [&](int id, const std::optional<std::wstring>& text, const char* what) {
    if (text && !driver.SetText(dialog, id, *text)) {
      Note(std::string("note: could not set ") + what);
    }
  };
  set(IDC_FROM_MONTH, options.start, "the start month");
  set(IDC_TO_MONTH, options.end, "the end month");
  // Statement 1 selects the shareholders' radio button and 2 the members'.
  if (options.statement != 0 &&
      !driver.SelectRadio(dialog, options.statement == 1 ? IDC_EQUITY_SHAREHOLDERS : IDC_EQUITY_MEMBERS,
                          Remaining(deadline))) {
    Note("note: could not select the statement");
  }
  if (options.output) {
    // A host that fixes the path leaves the field disabled; a person could not type there.
    if (driver.IsEnabled(dialog, IDC_OUTPUT_PATH)) {
      set(IDC_OUTPUT_PATH, options.output, "the output path");
    } else {
      Note("note: the output path field is disabled; --output ignored");
    }
  }
  // The click is always sent, so that the dialog closes whether or not each field was set.
  driver.Click(dialog, options.cancel ? IDC_CANCEL : IDC_RUN);
}

int Run(const StOptions& options)
{
  // Created before anything else: the handshake carries this session's window handle and message.
  ClHostSession session(options.message);
  if (session.HostWindow() == nullptr) {
    Note("error: could not create the host window");
    return kExitUsage;
  }
  wchar_t full[MAX_PATH * 4];
  // GetFullPathNameW returns the needed size when the buffer is too small, so only a length below
  // the buffer's size means the buffer holds the full path; otherwise the path is used as given.
  const DWORD fullLength =
      GetFullPathNameW(options.program.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
  const std::wstring program =
      fullLength > 0 && fullLength < std::size(full) ? std::wstring(full) : options.program;
  // With --no-handshake the program starts with no arguments at all.
  const std::wstring arguments =
      options.handshake ? session.Handshake(options.function, options.path) : std::wstring();
  // Listening before the start, so that the program's first line is not lost.
  std::optional<ClDebugOutputReader> debugOutput;
  if (options.trace) {
    debugOutput.emplace();
    if (!debugOutput->IsReading()) {
      Note("error: cannot read the debug output (error " + std::to_string(debugOutput->LastError()) +
           "; another viewer may hold it)");
      return kExitUsage;
    }
  }
  if (!session.Launch(program, arguments, options.workDir)) {
    Note("error: could not start " + ToUtf8(program) + " (error " +
         std::to_string(session.LastError()) + ")");
    return kExitUsage;
  }

  // The program's trace lines so far, before what the host saw after them.
  auto printTrace = [&] {
    if (!debugOutput) {
      return;
    }
    if (!debugOutput->CatchUp(kTraceCatchUpMs)) {
      Note("note: the debug output reader did not catch up");
    }
    for (const std::wstring& line : debugOutput->TakeNewLinesOf(session.ProcessId())) {
      Out("trace: " + ToUtf8(line));
    }
  };
  // Counted from after the launch. One deadline covers both driving the dialogs and waiting for
  // the result.
  const ULONGLONG deadline =
      GetTickCount64() + static_cast<ULONGLONG>(options.timeoutSeconds * 1000.0);
  ClWindowDriver driver(session.ProcessId());
  // In interactive mode a person drives the dialogs, so the loop is skipped and the dialog counts
  // as already driven.
  bool driven = options.interactive;
  size_t answered = 0;
  // Each round waits for a message box or the conditions dialog. Every box that appears is
  // answered, but the dialog is driven only once.
  while (!options.interactive && Remaining(deadline) > 0) {
    std::optional<StMessageBox> box;
    HWND dialog = nullptr;
    ClMessagePump::WaitUntil(
        [&] {
          // A result or an exit ends the wait with neither a box nor a dialog found, which leads
          // to the break below.
          if (session.Result() || session.HasExited()) {
            return true;
          }
          // A box comes first: the dialog is looked for only when no box is up and it has not been
          // driven.
          box = driver.FindMessageBox();
          if (!box && !driven) {
            dialog = driver.FindTopWindow(kConditionsCaption, ClWindowDriver::kDialogClass);
          }
          return box.has_value() || dialog != nullptr;
        },
        Remaining(deadline));
    if (box) {
      printTrace();
      Out("message: " + Escape(box->text));
      // Answers are used in the order given; past the end of the list, the default row in
      // ChooseButton applies.
      const std::optional<EnAnswer> answer =
          answered < options.answers.size() ? std::optional<EnAnswer>(options.answers[answered])
                                             : std::nullopt;
      ++answered;
      if (!driver.Answer(*box, ChooseButton(*box, answer), Remaining(deadline))) {
        Note("note: the message box did not close");
      }
    } else if (dialog != nullptr) {
      DriveConditions(driver, dialog, options, deadline);
      driven = true;
    } else {
      break;  // result, exit or deadline
    }
  }

  // When the loop ended at the deadline, Remaining is 0 and this only checks what has already
  // come.
  const EnWaitOutcome outcome = session.WaitForResult(Remaining(deadline));
  int exitCode = kExitNoResult;
  if (outcome == EnWaitOutcome::Result) {
    // The program posts just before it ends; let it end so that the host state is final.
    if (!session.WaitForExit(Remaining(deadline))) {
      printTrace();
      Out("timeout: the program did not end after its result; terminated");
      session.Terminate();
    }
    exitCode = kExitResult;
  } else if (outcome == EnWaitOutcome::Timeout) {
    printTrace();
    Out("timeout: program terminated");
    session.Terminate();
    exitCode = kExitTimeout;
  }
  // Prints lines written after the last message box, or all of them when no box appeared.
  printTrace();
  // Only the result code is printed, not the posted function number.
  Out(session.Result() ? "result: " + std::to_string(session.Result()->code) : "result: none");
  // "host-disabled" is whether the window was disabled at any moment; "host-enabled" is its state
  // now. A program that disabled the host and never enabled it again shows yes and no.
  Out(std::string("host-disabled: ") + (session.WasHostDisabled() ? "yes" : "no"));
  Out(std::string("host-enabled: ") + (session.IsHostEnabled() ? "yes" : "no"));
  return exitCode;
}

}  // namespace

int main()
{
  // Bytes out as they are: the report is UTF-8 with plain line feeds.
  _setmode(_fileno(stdout), _O_BINARY);
  // Together with binary mode, this makes the console show the UTF-8 bytes as UTF-8.
  SetConsoleOutputCP(CP_UTF8);
  int argc = 0;
  // The wide command line, so that program paths and values outside the ANSI code page arrive
  // intact.
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  StOptions options;
  if (argv == nullptr || !ParseOptions(argc, argv, options)) {
    Usage();
    return kExitUsage;
  }
  LocalFree(argv);
  return Run(options);
}
