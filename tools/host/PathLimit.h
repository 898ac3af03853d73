#pragma once
// Windows' limits on the length of a path, which Wine does not enforce. Without the "\\?\"
// prefix a path is turned into a full path first (a relative name against the current folder)
// and the full path is what counts; with the prefix it is taken as it is, up to the system's
// longest path. Device paths ("\\.\") name no file and have no limit here.
#include <cstddef>
#include <string_view>

enum class EnPathUse {
  File,           // any file function: the full path within MAX_PATH with its terminator
  NewFolder,      // CreateDirectory: as File, less the room for an 8.3 name inside the folder
  CurrentFolder,  // SetCurrentDirectory: the full path with its trailing separator within
                  // MAX_PATH, with or without the prefix (it takes none)
  ProfileFile,    // the profile functions: as File, but a bare name lies in the Windows folder
};

struct StPathVerdict {
  bool judged = false;  // false: no path, or a device path, which no limit concerns
  size_t length = 0;    // of the full path, as the limit counts it
  size_t limit = 0;     // the longest length Windows accepts
  bool Breach() const { return judged && length > limit; }
};

// Which rule a file function's path argument follows; A and W forms alike, the C runtime's
// functions as the system functions they call.
EnPathUse PathUseOf(std::string_view function);

// Judges `path` as `use` would see it now, against the current folder of the calling process.
StPathVerdict JudgePath(EnPathUse use, const wchar_t* path);
