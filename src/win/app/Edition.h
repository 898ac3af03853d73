#pragma once
#include "platform/ClSysEnvMgr.h"

// The constants that tell the three editions apart; fixed when the program is built.
struct EditionInfo {
  ClSysEnvMgr::_AppType appType;  // passed to the link library
  const char* displayName;        // default program name of the report
  const char* settingsFileName;   // the settings file of the last conditions
  const char* programName;        // the program file's name, which begins every trace line
};

const EditionInfo& CurrentEdition();
