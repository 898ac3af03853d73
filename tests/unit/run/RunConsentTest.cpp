#include <gtest/gtest.h>

#include <cstdint>

#include "run/RunConsent.h"

namespace {

// The ends of the conditions dialog against the run's decision: only the execute button goes on.
TEST(RunConsentTest, OnlyTheExecuteButtonGoesOnToExport) {
  const struct {
    const char* end;
    std::intptr_t result;
    bool exports;
  } cases[] = {
      {"execute", 1002, true},          {"cancel button, Esc, close box", 1003, false},
      {"quit message (IDCANCEL)", 2, false}, {"dialog not made", -1, false},
      {"IDOK", 1, false},               {"nothing", 0, false},
      {"another id", 1001, false}, {"next id", 1004, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.exports, IsConsentToExport(c.result)) << c.end;
}

}  // namespace
