// Creating a missing output folder level by level: whatever level cannot be made, the levels
// made before it are removed again.
#include <cstdint>
#include <set>
#include <string>

#include "ClStubFileSystem.h"
#include "FuzzCheck.h"
#include "conditions/PathOperations.h"
#include "text/Cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the level that cannot be made (none when it is past the last level).
  const std::size_t failingLevel = data[0];
  const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string root;
  std::string rest;
  std::string folder = path;
  if (!TrimToFolder(folder) || !SplitPathRoot(folder, root, rest)) return 0;

  ClStubFileSystem disk;
  disk.folders.insert(ClStubFileSystem::AsFolder(root));
  std::size_t level = 0;
  for (std::size_t i = 0; i < rest.size(); i += cp932::CharLength(rest, i)) {
    if (rest[i] != '\\' || cp932::CharLength(rest, i) != 1) continue;
    if (level++ == failingLevel) disk.uncreatable.insert(ClStubFileSystem::AsFolder(root + rest.substr(0, i + 1)));
  }
  const std::set<std::string> before = disk.folders;
  if (!CreateFolderPath(path, disk)) {
    FUZZ_CHECK(disk.folders == before, "a failed creation leaves no level it made");
  } else {
    FUZZ_CHECK(disk.removed.empty(), "a creation that succeeds removes nothing");
    FUZZ_CHECK(IsFolderPath(path, disk), "the folder exists after a creation that succeeds");
  }
  return 0;
}
