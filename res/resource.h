// Every resource and control ID, named once: the resource scripts, the shell, the host program
// and the Win32 tests include this file. windres reads it too, so it holds preprocessor lines
// only. The execute button's ID is the core's (the run's consent is that dialog result).
#pragma once

#include "run/ExecuteButtonId.h"

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDI_MAIN 128

// Export conditions dialog
#define IDD_CONDITIONS 130
#define IDC_OFFICE_LABEL 1005
#define IDC_OFFICE_NAME 1006
#define IDC_PERIOD_LABEL 1007
#define IDC_PERIOD_TEXT 1008
#define IDC_RANGE_LABEL 1009
#define IDC_FROM_MONTH 1016
#define IDC_FROM_LABEL 1011
#define IDC_RANGE_TILDE 1012
#define IDC_TO_MONTH 1000
#define IDC_TO_LABEL 1013
#define IDC_EQUITY_LABEL1 1010
#define IDC_EQUITY_LABEL2 1017
#define IDC_EQUITY_LABEL3 1018
#define IDC_EQUITY_SHAREHOLDERS 1019
#define IDC_EQUITY_MEMBERS 1020
#define IDC_OUTPUT_GROUP 1014
#define IDC_OUTPUT_PATH 1015
#define IDC_BROWSE 1001
#define IDC_CANCEL 1003

// Progress dialog shown while totalling
#define IDD_PROGRESS 131
#define IDC_PROGRESS_TOTAL 1016
#define IDC_PROGRESS_STEP 1017

#define IDS_VERSION 1
