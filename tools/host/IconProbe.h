#pragma once
// Shared by bel_iconprobe.dll and the driver. Wine gives every process its own handles of the
// system icons, so a message box's icon cannot be told from outside; the probe, hooked into
// the program's GUI thread, compares the handle there and leaves the answer in a window
// property of the icon control, which any process can read.

// Property on the icon static: one of the values below, absent when no icon was set.
#define BEL_ICONPROBE_PROP L"BelHost.IconKind"
#define BEL_ICONPROBE_DLL L"bel_iconprobe.dll"
#define BEL_ICONPROBE_HOOK "BelIconProbeHook"

enum EnIconProbeKind {
  kIconProbeWarning = 1,
  kIconProbeQuestion = 2,
  kIconProbeInformation = 3,
  kIconProbeError = 4,
  kIconProbeOther = 5,
};
