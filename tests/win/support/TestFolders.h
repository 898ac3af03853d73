#pragma once
#include <string>

// The folder of the running test program, where every cross-built program lies.
std::wstring BinFolder();

// Deletes a folder with everything below it.
void RemoveTree(const std::wstring& path);
