#pragma once
#include <cstddef>
#include <string>

// The drive types the system reports for a root such as "C:\" (the values of its DRIVE_ codes).
enum EnDriveType {
  kDriveUnknown = 0,
  kDriveNoRootDir = 1,
  kDriveRemovable = 2,
  kDriveFixed = 3,
  kDriveRemote = 4,
  kDriveCdRom = 5,
  kDriveRamDisk = 6,
};

// Access modes of the system's access check; they combine.
constexpr int kAccessExists = 0;
constexpr int kAccessWrite = 2;
constexpr int kAccessRead = 4;
constexpr int kAccessReadWrite = kAccessRead | kAccessWrite;

// What the path checks and the settings file ask of the file system. Paths are code page 932
// byte strings. The program uses the Win32 implementation; tests may answer the queries
// themselves.
class ClFileSystem {
public:
  virtual ~ClFileSystem() = default;

  virtual int QueryDriveType(const std::string& root) const = 0;
  virtual bool IsAccessible(const std::string& path, int mode) const = 0;
  // The file system reports a status for the path (file or folder).
  virtual bool Exists(const std::string& path) const = 0;
  virtual bool IsFolder(const std::string& path) const = 0;
  [[nodiscard]] virtual bool CreateFolder(const std::string& path) = 0;
  // Removes an empty folder.
  [[nodiscard]] virtual bool RemoveFolder(const std::string& path) = 0;
  // The whole content; false when the file cannot be opened or read, or holds more than
  // maxBytes bytes.
  [[nodiscard]] virtual bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes) const = 0;
  // Gives the file exactly this content, or leaves it as it was.
  [[nodiscard]] virtual bool ReplaceFileContent(const std::string& path, const std::string& bytes) = 0;
};
