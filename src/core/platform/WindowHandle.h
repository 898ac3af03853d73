#pragma once
// Window handles as the accounting libraries exchange them. On Windows this is the system's
// HWND; the native build of the portable code only needs an opaque pointer of the same kind.
#ifdef _WIN32
#include <windows.h>
#else
struct HWND__;
typedef HWND__* HWND;
#endif
