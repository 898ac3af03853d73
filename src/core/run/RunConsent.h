#pragma once
#include <cstdint>

#include "run/ExecuteButtonId.h"

// How the conditions dialog's modal loop ended. Its execute button ends it with the button's ID
// once every check has passed, its cancel button with its own ID; a quit message (a shutdown,
// another program closing this one) ends it with 2, and a dialog that could not be made with -1.
constexpr std::intptr_t kConditionsExecuted = IDC_RUN;

// Only the execute button is the user's consent: every other end is a cancel, with nothing
// aggregated and nothing written.
bool IsConsentToExport(std::intptr_t dialogResult);
