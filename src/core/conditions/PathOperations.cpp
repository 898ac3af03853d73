/*
 * Parses and manages paths held as code page 932 byte strings, walking each text character by
 * character with cp932::CharLength so a double-byte character's trail byte is never read as a
 * separator, colon or forbidden character. The split functions cut at the last single-byte
 * separator or colon. The checks refuse doubled separators and forbidden characters and ask
 * ClFileSystem about drives and share roots. CreateFolderPath makes a folder level by level; when
 * one level fails, RemoveCreatedFolders takes away the levels made below the last one that
 * existed.
 */
#include "conditions/PathOperations.h"

#include <vector>

#include "conditions/ClFileSystem.h"
#include "text/Cp932.h"

namespace {

constexpr char kSeparator = '\\';
constexpr char kDriveMark = ':';
// Searched only after the drive or network prefix is cut off, so the drive's own colon passes.
constexpr char kForbiddenChars[] = "/:,;*?><|\"";
// A network path begins with two separators; its doubled-separator check and its server name
// start at the fourth character.
constexpr std::size_t kNetworkPrefixChars = 2;
constexpr std::size_t kServerSearchStartChar = 3;
// Drive roots are written as the letter, a colon and a separator.
constexpr std::size_t kDriveRootBytes = 3;
constexpr std::size_t kDriveBytes = 2;

// In code page 932 a trail byte can equal the separator's byte; requiring a one-byte character at
// index keeps it from matching.
bool IsSingleByteAt(const std::string& text, std::size_t index, char ch) {
  return text[index] == ch && cp932::CharLength(text, index) == 1;
}

// Positions where characters start.
std::vector<std::size_t> CharStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  // Each step adds the character's length, so no position lands on a trail byte.
  for (std::size_t index = 0; index < text.size(); index += cp932::CharLength(text, index)) starts.push_back(index);
  return starts;
}

// Position of the first single-byte ch that starts at or after character fromChar.
std::size_t FindCharFrom(const std::string& text, char ch, std::size_t fromChar) {
  std::size_t charIndex = 0;
  // fromChar counts characters, not bytes; matches before it are skipped.
  for (std::size_t index = 0; index < text.size(); index += cp932::CharLength(text, index), ++charIndex) {
    if (charIndex >= fromChar && IsSingleByteAt(text, index, ch)) return index;
  }
  return std::string::npos;
}

std::size_t FindLastChar(const std::string& text, char ch) {
  std::size_t found = std::string::npos;
  for (std::size_t index = 0; index < text.size(); index += cp932::CharLength(text, index)) {
    if (IsSingleByteAt(text, index, ch)) found = index;
  }
  return found;
}

// Two separators in a row, the first of them at character fromChar or later.
bool HasDoubledSeparator(const std::string& text, std::size_t fromChar) {
  const std::vector<std::size_t> starts = CharStarts(text);
  // k counts characters. From character 3, the leading pair of a network path such as
  // "\\srv\share" is not seen.
  for (std::size_t k = fromChar; k + 1 < starts.size(); ++k) {
    if (IsSingleByteAt(text, starts[k], kSeparator) && IsSingleByteAt(text, starts[k + 1], kSeparator)) return true;
  }
  return false;
}

bool IsNetworkPath(const std::string& path) {
  // Testing bytes directly is enough here: byte 0 cannot be a trail byte, and byte 1 follows a
  // one-byte separator.
  return path.size() >= kNetworkPrefixChars && path[0] == kSeparator && path[1] == kSeparator;
}

bool HasDrive(const std::string& path) {
  // The first byte must start a one-byte character, so "C:" counts as a drive and a double-byte
  // first character does not.
  return path.size() >= kDriveBytes && !cp932::IsLeadByte(static_cast<unsigned char>(path[0])) &&
         path[1] == kDriveMark;
}

// Only ASCII a to z are folded; every other byte compares exactly.
char FoldLetter(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

// Letters compared without regard to case; double-byte characters compared exactly.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  std::size_t index = 0;
  while (index < prefix.size()) {
    if (index >= text.size()) return false;
    const std::size_t length = cp932::CharLength(prefix, index);
    // A one-byte character facing a two-byte one differs at once, which also keeps the two-byte
    // compare inside both texts.
    if (cp932::CharLength(text, index) != length) return false;
    if (length == 1 ? FoldLetter(text[index]) != FoldLetter(prefix[index]) : text.compare(index, 2, prefix, index, 2) != 0) {
      return false;
    }
    index += length;
  }
  return true;
}

bool EqualsNoCase(const std::string& left, const std::string& right) {
  return left.size() == right.size() && StartsWithNoCase(left, right);
}

// The folder of a path, ending in a separator and fitting a working path, split at its root.
// A level of exactly 260 bytes fits: it is the deepest a creation can fail at, and the levels
// made above it must still go.
bool SplitFolderForRemoval(const std::string& path, std::string& root, std::string& rest) {
  // Normalised the way CreateFolderPath normalises, so both sides of the comparison split alike.
  std::string folder = path;
  if (!TrimToFolder(folder) || !AppendPathSeparator(folder, kPathCapacity)) return false;
  if (folder.size() >= kPathCapacity) return false;
  return SplitPathRoot(folder, root, rest);
}

}  // namespace

// Walks from the start, because a byte's role depends on what comes before it. It is true when
// index is the lead or trail byte of a double-byte character. For example, with a double-byte
// character at 0 and "a" at 2, indexes 0 and 1 are inside and 2 is not.
bool IsInDoubleByteChar(const std::string& text, std::size_t index) {
  std::size_t position = 0;
  while (position < text.size() && position <= index) {
    const std::size_t length = cp932::CharLength(text, position);
    if (length == 2 && (index == position || index == position + 1)) return true;
    position += length;
  }
  return false;
}

bool AppendPathSeparator(std::string& path, std::size_t capacity) {
  if (path.empty()) return false;
  // The last byte is a trail byte, never a separator. A separator is appended only while it fits,
  // and the answer is true either way.
  if (IsInDoubleByteChar(path, path.size() - 1)) {
    if (path.size() + 1 < capacity) path += kSeparator;
    return true;
  }
  // An existing trailing separator is kept without checking capacity.
  if (path.back() == kSeparator) return true;
  // The result must stay below capacity: with capacity 260, a 258-byte path grows to 259 and a
  // 259-byte path is refused.
  if (path.size() + 1 >= capacity) return false;
  path += kSeparator;
  return true;
}

bool TrimToFolder(std::string& path) {
  if (path.empty()) return false;
  // For example, "C:\a\b.txt" becomes "C:\a\", and "C:b.txt" becomes "C:" and then "C:\". "b.txt"
  // leaves nothing and is refused.
  const std::size_t driveLength = HasDrive(path) ? kDriveBytes : 0;
  const std::size_t lastSeparator = FindLastChar(path, kSeparator);
  std::string folder = path.substr(0, lastSeparator == std::string::npos ? driveLength : lastSeparator + 1);
  if (folder.empty()) return false;
  // The separator may not make the text longer than the one it came from.
  if (!AppendPathSeparator(folder, path.size() + 1)) return false;
  path = folder;
  return true;
}

// The separator is kept, and a path without one has no folder. "C:a.txt" therefore gives an empty
// folder.
std::string GetFolderPart(const std::string& path) {
  const std::size_t last = FindLastChar(path, kSeparator);
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string GetFileNamePart(const std::string& path) {
  const std::size_t last = FindLastChar(path, kSeparator);
  return last == std::string::npos ? path : path.substr(last + 1);
}

// Cut at the last colon, so "C:a.txt" gives "C:".
std::string GetDrivePart(const std::string& path) {
  const std::size_t last = FindLastChar(path, kDriveMark);
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string GetAfterDrivePart(const std::string& path) {
  const std::size_t last = FindLastChar(path, kDriveMark);
  return last == std::string::npos ? path : path.substr(last + 1);
}

// A network path is checked for doubled separators from character 3 and loses its two leading
// separators. Any other path is checked from the start and loses everything up to its first colon,
// so a second colon is refused as a forbidden character.
bool CheckPathChars(const std::string& path) {
  std::string remainder;
  if (IsNetworkPath(path)) {
    if (HasDoubledSeparator(path, kServerSearchStartChar)) return false;
    remainder = path.substr(kNetworkPrefixChars);
  } else {
    if (HasDoubledSeparator(path, 0)) return false;
    const std::size_t colon = FindCharFrom(path, kDriveMark, 0);
    remainder = colon == std::string::npos ? path : path.substr(colon + 1);
  }
  for (std::size_t index = 0; index < remainder.size(); index += cp932::CharLength(remainder, index)) {
    if (cp932::CharLength(remainder, index) != 1) continue;
    for (const char* forbidden = kForbiddenChars; *forbidden != '\0'; ++forbidden) {
      if (remainder[index] == *forbidden) return false;
    }
  }
  return true;
}

std::string GetDriveRoot(char letter) {
  const char upper = FoldLetter(letter);
  // Anything but a letter gives an empty root, which CheckDriveLetter refuses.
  if (upper < 'A' || upper > 'Z') return std::string();
  return std::string(1, upper) + kDriveMark + kSeparator;
}

std::string GetShareRoot(const std::string& path) {
  if (!IsNetworkPath(path)) return std::string();
  // The server name needs at least one character before its separator. For example,
  // "\\srv\share\f.csv" gives serverEnd 5 and shareEnd 5, so the root is "\\srv\share" without a
  // trailing separator; "\\srv\share" alone gives empty.
  const std::size_t serverEnd = FindCharFrom(path, kSeparator, kServerSearchStartChar);
  if (serverEnd == std::string::npos) return std::string();
  const std::size_t shareEnd = FindCharFrom(path.substr(serverEnd + 1), kSeparator, 0);
  if (shareEnd == std::string::npos) return std::string();
  return path.substr(0, serverEnd + 1 + shareEnd);
}

bool SplitPathRoot(const std::string& path, std::string& root, std::string& rest) {
  if (IsNetworkPath(path)) {
    // Unlike GetShareRoot, the root keeps its trailing separator. For example, "\\srv\share\a\"
    // splits into "\\srv\share\" and "a\", and "C:\a\" into "C:\" and "a\". "C:a" has no root.
    const std::size_t serverEnd = FindCharFrom(path, kSeparator, kNetworkPrefixChars);
    if (serverEnd == std::string::npos) return false;
    const std::size_t shareEnd = FindCharFrom(path.substr(serverEnd + 1), kSeparator, 0);
    if (shareEnd == std::string::npos) return false;
    root = path.substr(0, serverEnd + 1 + shareEnd + 1);
  } else if (path.size() >= kDriveRootBytes && HasDrive(path) && path[kDriveBytes] == kSeparator) {
    root = path.substr(0, kDriveRootBytes);
  } else {
    return false;
  }
  rest = path.substr(root.size());
  return true;
}

bool CheckPathDrive(const std::string& path, const ClFileSystem& fileSystem) {
  if (!IsNetworkPath(path)) {
    if (HasDoubledSeparator(path, 0)) return false;
    // An empty path passes '\0', which gives an empty root and so a refusal.
    return CheckDriveLetter(path.empty() ? '\0' : path[0], kAccessReadWrite, fileSystem);
  }
  const std::string shareRoot = GetShareRoot(path);
  return !shareRoot.empty() && fileSystem.IsAccessible(shareRoot, kAccessReadWrite);
}

bool CheckDriveLetter(char letter, int mode, const ClFileSystem& fileSystem) {
  const std::string root = GetDriveRoot(letter);
  if (root.empty()) return false;
  // Unknown, CD-ROM and RAM-disk drives are refused outright. Removable, fixed and remote drives
  // depend on the access check, and every other type passes without one.
  switch (fileSystem.QueryDriveType(root)) {
    case kDriveUnknown:
    case kDriveCdRom:
    case kDriveRamDisk:
      return false;
    case kDriveRemovable:
    case kDriveFixed:
    case kDriveRemote:
      return fileSystem.IsAccessible(root, mode);
    default:  // no root directory, and types the system may add
      return true;
  }
}

bool IsFolderPath(const std::string& path, const ClFileSystem& fileSystem) {
  std::string folder = path;
  // Trimming first means a path naming a file asks about its folder: "C:\a\b.txt" asks about
  // "C:\a\".
  return TrimToFolder(folder) && fileSystem.IsFolder(folder);
}

bool CreateFolderPath(const std::string& folder, ClFileSystem& fileSystem) {
  std::string path = folder;
  // The folder is normalised to end in a separator and to stay under kPathCapacity before it is
  // split at its root.
  if (!TrimToFolder(path) || !AppendPathSeparator(path, kPathCapacity)) return false;
  if (path.size() >= kPathCapacity) return false;
  std::string root;
  std::string rest;
  if (!SplitPathRoot(path, root, rest) || !AppendPathSeparator(root, kPathCapacity)) return false;

  std::string lastExisting = root;
  // Each single-byte separator in rest closes one level. For example, "C:\a\b\" tries "C:\a\" and
  // then "C:\a\b\". Existing levels move lastExisting deeper; the first missing one is created,
  // and so is every level after it.
  for (std::size_t index = 0; index < rest.size(); index += cp932::CharLength(rest, index)) {
    if (!IsSingleByteAt(rest, index, kSeparator)) continue;
    std::string level = root + rest.substr(0, index + 1);
    // Not examined: the level already ends in the separator just found.
    static_cast<void>(AppendPathSeparator(level, kPathCapacity));
    if (IsFolderPath(level, fileSystem)) {
      lastExisting = level;
    } else if (!fileSystem.CreateFolder(level)) {
      // Not examined: the failed creation is what the caller hears of; what cannot be removed stays.
      static_cast<void>(RemoveCreatedFolders(level, lastExisting, fileSystem));
      return false;
    }
  }
  return true;
}

// Both paths are normalised and must share a root and a leading part. Levels are then walked from
// the deepest up, and the walk stops at keep. For example, path "C:\a\b\c\" with keep "C:\a\"
// removes "C:\a\b\c\" and "C:\a\b\", then stops at "C:\a\".
bool RemoveCreatedFolders(const std::string& path, const std::string& keep, ClFileSystem& fileSystem) {
  std::string pathRoot;
  std::string pathRest;
  std::string keepRoot;
  std::string keepRest;
  if (!SplitFolderForRemoval(path, pathRoot, pathRest) || !SplitFolderForRemoval(keep, keepRoot, keepRest)) {
    return false;
  }
  // Letters compare without case, so "c:\" and "C:\" are the same root.
  if (!EqualsNoCase(pathRoot, keepRoot) || !StartsWithNoCase(pathRest, keepRest)) return false;
  const std::string keepFolder = keepRoot + keepRest;

  std::vector<std::size_t> separators;
  for (std::size_t index = 0; index < pathRest.size(); index += cp932::CharLength(pathRest, index)) {
    if (IsSingleByteAt(pathRest, index, kSeparator)) separators.push_back(index);
  }
  for (auto it = separators.rbegin(); it != separators.rend(); ++it) {
    const std::string level = pathRoot + pathRest.substr(0, *it + 1);
    if (EqualsNoCase(level, keepFolder)) return true;
    // A level that is not a folder, such as the one whose creation failed, is passed over; a
    // failed removal stops the walk with false.
    if (fileSystem.IsFolder(level) && !fileSystem.RemoveFolder(level)) return false;
  }
  return true;
}
