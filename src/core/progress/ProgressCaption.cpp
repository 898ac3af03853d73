/*
 * Prints the percentage into a zeroed 64-byte buffer and returns it as a string.
 */
#include "progress/ProgressCaption.h"

#include <cstdio>

std::string FormatProgressCaption(int percent) {
  char buffer[64] = {};
  std::snprintf(buffer, sizeof(buffer), "集計中 %d％", percent);
  return buffer;
}
