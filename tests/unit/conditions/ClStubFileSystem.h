#pragma once
// A file system whose answers a test sets: drive types, the access check, existing folders and
// files, and folders that cannot be made. It records what it was asked to create and remove.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "conditions/ClFileSystem.h"
#include "text/Cp932.h"

class ClStubFileSystem : public ClFileSystem {
public:
  // Folders are kept ending in a separator.
  static std::string AsFolder(const std::string& path) {
    return cp932::EndsWithSeparator(path) ? path : path + "\\";
  }

  int QueryDriveType(const std::string& root) const override {
    const auto found = driveTypes.find(root);
    return found == driveTypes.end() ? kDriveNoRootDir : found->second;
  }
  bool IsAccessible(const std::string& path, int mode) const override {
    accessAsked.emplace_back(path, mode);
    return inaccessible.count(path) == 0;
  }
  bool Exists(const std::string& path) const override { return files.count(path) != 0 || IsFolder(path); }
  bool IsFolder(const std::string& path) const override { return folders.count(AsFolder(path)) != 0; }
  bool CreateFolder(const std::string& path) override {
    if (uncreatable.count(AsFolder(path)) != 0 || Exists(path)) return false;
    folders.insert(AsFolder(path));
    created.push_back(path);
    return true;
  }
  bool RemoveFolder(const std::string& path) override {
    if (folders.erase(AsFolder(path)) == 0) return false;
    removed.push_back(path);
    return true;
  }
  bool ReadWholeFile(const std::string&, std::size_t, std::string&) const override { return false; }
  bool ReplaceFileContent(const std::string&, const std::string&) override { return false; }

  std::map<std::string, int> driveTypes;
  std::set<std::string> inaccessible;
  std::set<std::string> folders;
  std::set<std::string> files;
  std::set<std::string> uncreatable;
  std::vector<std::string> created;
  std::vector<std::string> removed;
  mutable std::vector<std::pair<std::string, int>> accessAsked;
};
