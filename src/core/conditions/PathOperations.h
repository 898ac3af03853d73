#pragma once
#include <cstddef>
#include <string>

class ClFileSystem;

// Path operations on code page 932 byte strings. Every search is character-wise: the second
// byte of a double-byte character (such as the 0x5C of 表) is never taken for a separator, a
// colon or any other single-byte character.

// Working paths hold at most 260 characters plus the terminating zero.
constexpr std::size_t kPathCapacity = 261;

// True when the byte at index is the first or the second byte of a double-byte character.
bool IsInDoubleByteChar(const std::string& text, std::size_t index);

// Makes the text end in a separator. Fails for an empty text and when a separator would not
// fit the capacity (capacity counts the terminating zero). A text ending in a double-byte
// character gets a separator when it fits and succeeds either way.
[[nodiscard]] bool AppendPathSeparator(std::string& path, std::size_t capacity);

// Keeps only the drive and the folders of a path, ending in a separator: C:\a\b\file.xml gives
// C:\a\b\ and C:\a\b gives C:\a\. Fails when nothing of drive and folders is left, or when the
// separator would make the text longer than it was.
[[nodiscard]] bool TrimToFolder(std::string& path);

// The text up to and including the last backslash; empty when there is none.
std::string GetFolderPart(const std::string& path);
// The text after the last backslash; the whole text when there is none.
std::string GetFileNamePart(const std::string& path);
// The text up to and including the last colon; empty when there is none.
std::string GetDrivePart(const std::string& path);
// The text after the last colon; the whole text when there is none.
std::string GetAfterDrivePart(const std::string& path);

// No doubled separator (after the two of a network path) and none of / : , ; * ? > < | "
// after the drive (after the two backslashes of a network path).
bool CheckPathChars(const std::string& path);

// The root directory of a drive letter, such as "C:\"; empty for a byte that is no letter.
std::string GetDriveRoot(char letter);
// The share root of a network path (\\server\share, without a final separator); empty when
// the path is no network path or names no share followed by a separator.
std::string GetShareRoot(const std::string& path);
// Splits a path into its root (X:\ or \\server\share\) and the rest. False when the path
// has no such root.
[[nodiscard]] bool SplitPathRoot(const std::string& path, std::string& root, std::string& rest);

// The drive or the network share of the path is usable for reading and writing.
bool CheckPathDrive(const std::string& path, const ClFileSystem& fileSystem);
// One drive letter: by the drive type of its root, and for removable, fixed and remote drives
// by the access check in the given mode.
bool CheckDriveLetter(char letter, int mode, const ClFileSystem& fileSystem);

// The drive and folders of the path name an existing folder.
bool IsFolderPath(const std::string& path, const ClFileSystem& fileSystem);
// Creates every missing level of a folder path. When a level cannot be made, the levels this
// call made are removed again.
[[nodiscard]] bool CreateFolderPath(const std::string& folder, ClFileSystem& fileSystem);
// Removes the folder levels of path that lie below the folder keep, deepest first; only empty
// folders go. False when keep does not lie above path or a removal fails.
[[nodiscard]] bool RemoveCreatedFolders(const std::string& path, const std::string& keep, ClFileSystem& fileSystem);
