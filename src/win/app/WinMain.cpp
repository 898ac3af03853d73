#include <windows.h>

#include "app/ClExportApp.h"

// The program's one application object.
ClExportApp theApp;

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) { return ClWinApp::GetApp()->Run(hInstance); }
