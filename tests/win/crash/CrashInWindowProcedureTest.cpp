// A fault inside a window procedure still gives the host its window back and the failure.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "ClHostSession.h"

namespace {

// Bounds each wait for the result and for the exit of one crash run, in milliseconds.
constexpr DWORD kDeadlineMs = 60000;

std::wstring BinFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.rfind(L'\\') + 1);
}

// One run for each place where the crash program faults. It reads BEL_CRASH_WHERE to choose
// between creating its dialog and a later command.
TEST(CrashInWindowProcedureTest, HostIsEnabledAndToldTheFailure) {
  for (const wchar_t* where : {L"init", L"command"}) {
    SCOPED_TRACE(std::string(where, where + wcslen(where)));
    ASSERT_TRUE(SetEnvironmentVariableW(L"BEL_CRASH_WHERE", where));
    ClHostSession session;
    ASSERT_TRUE(session.Launch(BinFolder() + L"crash_in_dialog.exe", session.Handshake(6, std::nullopt)))
        << session.LastError();
    EXPECT_EQ(EnWaitOutcome::Result, session.WaitForResult(kDeadlineMs));
    EXPECT_TRUE(session.WaitForExit(kDeadlineMs));
    const std::optional<StHostResult> result = session.Result();
    ASSERT_TRUE(result.has_value());
    // 2 is the failure code the crash program arms its notice with, and 6 is the function number
    // the handshake passed.
    EXPECT_EQ(2, result->code);
    EXPECT_EQ(6, result->function);
    EXPECT_EQ(1, session.ResultCount());
    // The crash program disabled this window before it faulted.
    EXPECT_TRUE(session.IsHostEnabled());
  }
}

}  // namespace
