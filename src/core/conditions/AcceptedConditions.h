#pragma once
#include <cstdint>
#include <string>

// The conditions of one export: the months as the accounting application labels them, the
// equity statement to produce and the output file. The dialog proposes them (from the settings
// line or the fiscal year), the user accepts them, the export takes them as they are and the
// settings line keeps them for the next run.
struct AcceptedConditions {
  int16_t startMonth = 0;  // labels 1 to 12
  int16_t endMonth = 0;
  int16_t statement = 1;  // 1 shareholders' equity, 2 members' equity
  std::string outputPath;
};
