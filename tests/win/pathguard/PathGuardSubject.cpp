// pathguard_subject.exe BASE: under the path guard, breaks Windows' path limits on purpose and
// keeps to them through the "\\?\" prefix, on the paths of SubjectPaths.h below BASE (which
// must exist). Exits 0 when every call did what Wine does with it, 1 otherwise; the log of the
// guard is what the test reads.
#include "SubjectPaths.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <io.h>
#include <memory>
#include <string>

namespace {

constexpr int kExitFine = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExistenceOnly = 0;  // _waccess: whether the file is there at all
// Values no call sets, to see that they stay.
constexpr DWORD kMarkError = 0x20000001;  // bit 29: an application's own error code
constexpr int kMarkErrno = 12345;

bool g_fine = true;

void Expect(bool held, const char* what)
{
  if (!held) {
    std::fprintf(stderr, "pathguard_subject: %s\n", what);
    g_fine = false;
  }
}

std::wstring Prefixed(const std::wstring& path)
{
  return kLongPrefix + path;
}

std::string Ansi(const std::wstring& text)
{
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

// A missing file: the guard must hand back the result and the error unchanged.
bool Missing(DWORD attributes)
{
  return attributes == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool MakeFile(const std::wstring& path)
{
  const auto close = [](HANDLE handle) { CloseHandle(handle); };
  const std::unique_ptr<void, decltype(close)> file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                  nullptr),
      close);
  return file.get() != INVALID_HANDLE_VALUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
  if (argc != 2) {
    return kExitUsage;
  }
  const StSubjectPaths p = SubjectPaths(argv[1]);

  Expect(CreateDirectoryW(p.deep.c_str(), nullptr), "deep folder");
  // Wine makes these folders, whatever their length.
  Expect(CreateDirectoryW(p.newFolderBreach.c_str(), nullptr), "long folder");
  Expect(CreateDirectoryW(Prefixed(p.newFolderSound).c_str(), nullptr), "long folder, prefixed");
  Expect(CreateDirectoryW(Prefixed(p.currentSound).c_str(), nullptr), "longest current folder");
  Expect(CreateDirectoryW(Prefixed(p.currentBreach).c_str(), nullptr), "too long current folder");

  Expect(SetCurrentDirectoryW(p.currentSound.c_str()), "into the longest current folder");
  Expect(Missing(GetFileAttributesW(p.relativeBreach.c_str())), "relative name, too long");
  Expect(Missing(GetFileAttributesW(p.relativeSound.c_str())), "relative name, back up");
  Expect(SetCurrentDirectoryW(p.currentBreach.c_str()), "into the too long current folder");
  Expect(SetCurrentDirectoryW(p.base.c_str()), "back to the base");

  Expect(MakeFile(p.moveFrom), "file to move");
  Expect(MoveFileExW(p.moveFrom.c_str(), p.moveTo.c_str(), 0), "move into a long path");
  // The A forms convert the path into a MAX_PATH buffer, under Wine as under Windows.
  Expect(GetFileAttributesA(Ansi(p.missingFile).c_str()) == INVALID_FILE_ATTRIBUTES &&
             GetLastError() == ERROR_FILENAME_EXCED_RANGE,
         "A form, too long");
  errno = 0;
  Expect(_waccess(p.missingFile.c_str(), kExistenceOnly) == -1 && errno == ENOENT,
         "C runtime, too long");

  // A call that succeeds leaves the last error and errno alone, with the guard in between too.
  SetLastError(kMarkError);
  Expect(GetFileAttributesW(p.deep.c_str()) != INVALID_FILE_ATTRIBUTES &&
             GetLastError() == kMarkError,
         "last error kept");
  errno = kMarkErrno;
  Expect(_waccess(p.deep.c_str(), kExistenceOnly) == 0 && errno == kMarkErrno, "errno kept");

  Expect(DeleteFileW(Prefixed(p.moveTo).c_str()), "remove the moved file");
  for (const std::wstring* folder :
       {&p.currentBreach, &p.currentSound, &p.newFolderSound, &p.newFolderBreach, &p.deep}) {
    Expect(RemoveDirectoryW(Prefixed(*folder).c_str()), "remove a folder");
  }
  return g_fine ? kExitFine : kExitFailed;
}
