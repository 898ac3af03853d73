/*
 * Only the execute button's ID counts as consent to export; every other dialog result, including 2
 * and -1, is treated as a cancel.
 */
#include "run/RunConsent.h"

bool IsConsentToExport(std::intptr_t dialogResult) { return dialogResult == kConditionsExecuted; }
