#include <windows.h>

#include "app/ClDebugOutputSink.h"
#include "app/ClExportApp.h"
#include "app/Edition.h"
#include "trace/ClRunTrace.h"

// The program's one application object.
ClExportApp theApp;

// The run's trace goes to Windows' debug output for the whole run, its last line included.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  ClDebugOutputSink debugOutput;
  const ClRunTrace::Listening trace(debugOutput, CurrentEdition().programName);
  return ClWinApp::GetApp()->Run(hInstance);
}
