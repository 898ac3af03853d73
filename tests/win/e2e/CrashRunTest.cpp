// A run that dies inside a library call after the handshake: the host still gets its window
// back and the failure result.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "RunFixture.h"

namespace {

// Each fault kind gets a fresh run and its own folder, named after the kind, so a failure in one
// case leaves nothing behind for the other.
TEST(CrashRunTest, HostIsEnabledAndToldTheFailureWhenALibraryCallDies) {
  for (const char* crash : {"accessViolation", "exception"}) {
    SCOPED_TRACE(crash);
    json standin = Standin();
    // Data set 1 gets one account with a single debit amount, so there is something to step
    // through when the crashInMoveNext fault set below fires.
    standin["dataSets"][1]["accounts"] = json::array(
        {{{"code", 111}, {"name", u8"現金"}, {"nature", "0x80880001"}, {"side", "debit"},
          {"set0", {{"debit", json::array({"100"})}, {"credit", json::array()}}}}});
    standin["dataSets"][1]["faults"] = {{"crashInMoveNext", crash}};
    ProgramRun run(L"crash-" + std::wstring(crash, crash + strlen(crash)), standin);
    const std::wstring output = run.folder.Path() + L"\\out.xml";
    run.StartHosted(9, output);
    const HWND dialog = run.WaitConditions();
    ASSERT_NE(nullptr, dialog);
    run.driver->Click(dialog, IDC_RUN);

    // The result must reach the host before the process ends; WaitForExit then confirms the dying
    // run does not linger.
    EXPECT_EQ(EnWaitOutcome::Result, run.session.WaitForResult(kDeadlineMs));
    EXPECT_TRUE(run.session.WaitForExit(kDeadlineMs));
    const auto result = run.session.Result();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(2, result->code);
    EXPECT_EQ(9, result->function);
    // Exactly one result is posted: the crash path neither skips it nor sends a second.
    EXPECT_EQ(1, run.session.ResultCount());
    // The host window was disabled during the run and is enabled again after the failure.
    EXPECT_TRUE(run.session.WasHostDisabled());
    EXPECT_TRUE(run.session.IsHostEnabled());
    EXPECT_TRUE(TraceHas(run.Trace(), "MoveNext")) << "it died in the library call";
    EXPECT_FALSE(run.folder.Exists(L"out.xml"));
  }
}

}  // namespace
