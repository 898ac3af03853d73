#pragma once
// Shared by bel_pathguard.dll and the host that injects it. Wine accepts paths that Windows
// refuses for their length; the guard, loaded into the export program before its entry point,
// sees every path the program hands to a file function and logs whether Windows would have
// taken it (see PathLimit.h for the rules).

#define BEL_PATHGUARD_DLL L"bel_pathguard.dll"
// Set in the child's environment only: the folder the guard writes its log into.
#define BEL_PATHGUARD_LOG_VARIABLE L"BEL_PATHGUARD_LOG"
// The default log folder, beside the host executable.
#define BEL_PATHGUARD_FOLDER L"pathguard"
