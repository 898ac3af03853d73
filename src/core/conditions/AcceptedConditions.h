#pragma once
#include <cstdint>
#include <string>

// What the user accepted in the conditions dialog: the months as the accounting application
// labels them, the equity statement to produce and the output file. The export takes exactly this.
struct AcceptedConditions {
  int16_t startMonth = 0;
  int16_t endMonth = 0;
  int16_t statement = 1;  // 1 shareholders' equity, 2 members' equity
  std::string outputPath;
};
