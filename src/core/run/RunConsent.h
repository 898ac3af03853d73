#pragma once
#include <cstdint>

// How the conditions dialog's modal loop ended. Its execute button ends it with 1002 once every
// check has passed, its cancel with 1003; a quit message (a shutdown, another program closing
// this one) ends it with 2, and a dialog that could not be made with -1.
constexpr std::intptr_t kConditionsExecuted = 1002;

// Only the execute button is the user's consent: every other end is a cancel, with nothing
// aggregated and nothing written.
bool IsConsentToExport(std::intptr_t dialogResult);
