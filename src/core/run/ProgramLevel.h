#pragma once
#include <optional>
#include <string>

// Compatibility of this component with the installed tax filing application, as its
// definition file "KivoraDef.ini" states it.
constexpr int kProgramLevelBroken = -1;      // file missing or the value empty
constexpr int kProgramLevelCompatible = 0;
constexpr int kProgramLevelHostTooOld = 1;   // the tax filing application is too old
constexpr int kProgramLevelComponentTooOld = 2;

constexpr const char kDefinitionFileName[] = "KivoraDef.ini";
constexpr const char kProgramLevelSection[] = "ProgramLevel";
constexpr const char kProgramLevelKey[] = "KV25";
constexpr const char kProgramLevelDefault[] = "1";
// The value is read into a 16-byte buffer.
constexpr std::size_t kProgramLevelBufferChars = 16;
// The current folder is taken only up to this length.
constexpr std::size_t kCurrentFolderMaxChars = 260;

// The longest path, in characters, that Windows takes without the extended-length prefix:
// MAX_PATH with its terminator. The current folder and the profile functions take no prefix.
constexpr std::size_t kPlainPathMaxChars = 259;

// The current folder as a path prefix.
constexpr const char kCurrentFolderPrefix[] = ".\\";

// The definition file in the folder: a separator is added unless the folder already ends in a
// real separator (a trail byte 0x5C is none). An empty folder names the file in the current
// folder, ".\KivoraDef.ini".
std::string BuildDefinitionFilePath(const std::string& folder);

// Whether the program can work in this folder of its own (with or without its separator): the
// folder must become the current folder and the definition file in it must be named for the
// profile functions, neither of which takes a path longer than kPlainPathMaxChars. The definition
// file's path is the longer of the two. An empty folder (one code page 932 cannot name) is none.
bool IsProgramFolderUsable(const std::string& folder);

// The level from whether the file exists and the value read (the default when absent).
[[nodiscard]] int DeriveProgramLevel(bool fileExists, const std::string& value);

// The refusal message of a level, with the token ES_APRPACKAGENAME; none for a compatible level.
[[nodiscard]] std::optional<std::string> FindProgramLevelMessage(int level);
