#pragma once
#include <string>
#include <vector>

// The floor: the given requests to a new unbuffered stdio file, one fwrite each, as the
// program's own stdio file would issue them. False on any file error.
bool WriteLines(const std::vector<std::string>& lines, const std::string& path);
