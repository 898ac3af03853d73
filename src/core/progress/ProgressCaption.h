#pragma once
#include <string>

// The progress caption "集計中 n％" (full-width percent sign).
std::string FormatProgressCaption(int percent);
