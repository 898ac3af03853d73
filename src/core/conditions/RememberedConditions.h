#pragma once
#include <optional>
#include <string>

#include "conditions/AcceptedConditions.h"
#include "conditions/SettingsLines.h"

struct FiscalYear;

// What the settings file's line of a user and data set means for a run: the conditions the
// dialog proposes first, and the line a written report leaves behind.

// The proposal: the saved line's months, statement and path; without a line the fiscal year's
// first and last month and the shareholders' equity statement. A start month of 0 (also from a
// line) becomes the fiscal year's first month; an empty path becomes defaultPath.
AcceptedConditions ProposeConditions(const std::optional<AcceptedConditions>& saved, const FiscalYear& year,
                                     const std::string& defaultPath);

// The path proposed when none was saved: "*.xml" in the accounting application's output
// folder, else in the temporary folder, else alone.
std::string BuildDefaultOutputPath(const std::string& outputFolder, const std::string& tempFolder);

// The line to save after a written report. A host fixed the path of a host-started run, so the
// user's own path of the saved line is kept (none when there was no line).
AcceptedConditions SettingsToRemember(const AcceptedConditions& accepted, bool hostLaunched,
                                       const std::optional<AcceptedConditions>& saved);
