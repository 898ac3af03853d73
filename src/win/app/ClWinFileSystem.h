#pragma once
#include "conditions/ClFileSystem.h"

// The file system as Win32 answers it. A folder that cannot be made or removed is traced with
// the system's error code; the queries fail silently, since their "no" is an answer.
class ClWinFileSystem : public ClFileSystem {
public:
  int QueryDriveType(const std::string& root) const override;
  bool IsAccessible(const std::string& path, int mode) const override;
  bool Exists(const std::string& path) const override;
  bool IsFolder(const std::string& path) const override;
  bool CreateFolder(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes) const override;
  bool ReplaceFileContent(const std::string& path, const std::string& bytes) override;
};
