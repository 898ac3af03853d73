#pragma once

// The accounting application's environment library; the export uses its edition codes.
class ClSysEnvMgr {
public:
  enum _AppType {
    AppType_Standard = 0,
    AppType_Reserved1 = 1,
    AppType_Reserved2 = 2,
    AppType_Tride = 3,
    AppType_Holnesta = 4,
  };
};
