// The conditions dialog's execute button, which also ends the dialog's modal loop with its own
// ID: the run's consent (RunConsent.h) is that result. The core owns this one number;
// res/resource.h, which names every other ID, takes it from here. windres reads this file too,
// so it holds preprocessor lines only.
#pragma once

#define IDC_RUN 1002
