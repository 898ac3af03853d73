#pragma once
// The full path of the running program, at any length (a long-path system has no fixed limit).
#include <string>

std::wstring ProgramPath();
