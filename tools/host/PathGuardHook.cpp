// bel_pathguard.dll: loaded into the export program before its entry point (see ClPathGuard),
// it points the program's imports of the file functions at the guards below. Each guard logs
// the path as Windows would judge it (PathLimit.h) and calls the real function; what that
// returns, and its last error and errno, reach the program unchanged.
#include "ClPathGuardLog.h"
#include "ImportSlots.h"
#include "PathGuard.h"
#include "PathLimit.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Made once when the DLL is loaded and never freed: the program calls through its patched
// imports until its very end, after this DLL has been detached.
ClPathGuardLog* g_log = nullptr;

// Logs one path with the verdict JudgePath gives for the use. It does nothing while the guard is
// idle (g_log null) or when the path is null. The last error and errno are saved first and
// restored last, so the real function that runs next starts from the program's own values and not
// from values left by the logging. A real function that succeeds may leave them untouched, and the
// program would otherwise see them.
void Note(const char* function, EnPathUse use, const wchar_t* path) noexcept
{
  if (g_log == nullptr || path == nullptr) {
    return;
  }
  const DWORD lastError = GetLastError();
  const int errorNumber = errno;
  try {
    const StPathVerdict verdict = JudgePath(use, path);
    // Paths that JudgePath does not mark as judged are passed over and leave no line.
    if (verdict.judged) {
      g_log->Record(function, verdict, path);
    }
  } catch (...) {
    // Out of memory: the call goes ahead unlogged rather than failing the program.
  }
  errno = errorNumber;
  SetLastError(lastError);
}

// PathUseOf derives the use from the function's name, so each guard only needs to pass the name.
void Note(const char* function, const wchar_t* path) noexcept
{
  Note(function, PathUseOf(function), path);
}

// The program's replace-by-move puts every file it writes in place with one move: the moves that
// succeeded name exactly the files a run left behind, for the checks of its reports.
void NoteMoved(BOOL moved, const wchar_t* target) noexcept
{
  // Nothing is recorded for a move that failed, so every recorded target is one the move actually
  // put in place. Running after the real call, it keeps that call's last error and errno for the
  // program.
  if (g_log == nullptr || target == nullptr || !moved) {
    return;
  }
  const DWORD lastError = GetLastError();
  const int errorNumber = errno;
  try {
    g_log->RecordMoved(target);
  } catch (...) {
    // As in Note.
  }
  errno = errorNumber;
  SetLastError(lastError);
}

// A-form paths are read as the system reads them, in the ANSI code page.
void NoteAnsi(const char* function, EnPathUse use, const char* path) noexcept
{
  if (g_log == nullptr || path == nullptr) {
    return;
  }
  const DWORD lastError = GetLastError();
  try {
    // With a length of -1 the size includes the terminator, so "C:\a" gives 5. A size of 0 means
    // the conversion failed, and then the path is not logged.
    const int size = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (size > 0) {
      // The buffer holds the full size, terminator included, so wide.data() is a terminated string
      // for Note.
      std::vector<wchar_t> wide(static_cast<size_t>(size));
      MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), size);
      // The sizing and converting calls may have changed the last error. Restoring it here means
      // that Note saves, and later restores, the program's own value.
      SetLastError(lastError);
      Note(function, use, wide.data());
    }
  } catch (...) {
    // As in Note.
  }
  // This is restored again for the paths that skip Note: a failed conversion, or an allocation
  // that threw.
  SetLastError(lastError);
}

void NoteAnsi(const char* function, const char* path) noexcept
{
  // As in the wide overload, the use comes from the function's name.
  NoteAnsi(function, PathUseOf(function), path);
}

// The real functions, as the program's import slots held them.
void* realCreateFileW = nullptr;
// Arm fills each pointer from the first matching import slot it finds. The guard that calls the
// pointer is installed only after that, so it is set before any call can arrive. When two system
// libraries supply the same name, both slots lead to the guard, and the guard calls the target
// taken from the first slot.
void* realCreateFileA = nullptr;
void* realCreateDirectoryW = nullptr;
void* realCreateDirectoryA = nullptr;
void* realCreateDirectoryExW = nullptr;
void* realCreateDirectoryExA = nullptr;
void* realRemoveDirectoryW = nullptr;
void* realRemoveDirectoryA = nullptr;
void* realDeleteFileW = nullptr;
void* realDeleteFileA = nullptr;
void* realMoveFileW = nullptr;
void* realMoveFileA = nullptr;
void* realMoveFileExW = nullptr;
void* realMoveFileExA = nullptr;
void* realCopyFileW = nullptr;
void* realCopyFileA = nullptr;
void* realCopyFileExW = nullptr;
void* realCopyFileExA = nullptr;
void* realGetFileAttributesW = nullptr;
void* realGetFileAttributesA = nullptr;
void* realGetFileAttributesExW = nullptr;
void* realGetFileAttributesExA = nullptr;
void* realSetFileAttributesW = nullptr;
void* realSetFileAttributesA = nullptr;
void* realFindFirstFileW = nullptr;
void* realFindFirstFileA = nullptr;
void* realFindFirstFileExW = nullptr;
void* realFindFirstFileExA = nullptr;
void* realSetCurrentDirectoryW = nullptr;
void* realSetCurrentDirectoryA = nullptr;
void* realGetPrivateProfileStringW = nullptr;
void* realGetPrivateProfileStringA = nullptr;
void* realGetPrivateProfileIntW = nullptr;
void* realGetPrivateProfileIntA = nullptr;
void* realWritePrivateProfileStringW = nullptr;
void* realWritePrivateProfileStringA = nullptr;
void* realGetDiskFreeSpaceW = nullptr;
void* realGetDiskFreeSpaceA = nullptr;
void* realGetDiskFreeSpaceExW = nullptr;
void* realGetDiskFreeSpaceExA = nullptr;
void* realGetDriveTypeW = nullptr;
void* realGetDriveTypeA = nullptr;
void* realGetTempFileNameW = nullptr;
void* realGetTempFileNameA = nullptr;

// --- kernel32, W forms

HANDLE WINAPI GuardCreateFileW(LPCWSTR path, DWORD access, DWORD share,
                               LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                               HANDLE templateFile)
{
  // The path is noted before the call, so it is logged even when the real function then fails or
  // the file does not exist.
  Note("CreateFileW", path);
  // Casting to decltype(&CreateFileW) calls the saved target with the exact SDK signature and
  // WINAPI convention, so every argument and the result pass through unchanged. Every guard below
  // follows this pattern.
  return reinterpret_cast<decltype(&CreateFileW)>(realCreateFileW)(
      path, access, share, security, disposition, flags, templateFile);
}

BOOL WINAPI GuardCreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security)
{
  Note("CreateDirectoryW", path);
  return reinterpret_cast<decltype(&CreateDirectoryW)>(realCreateDirectoryW)(path, security);
}

BOOL WINAPI GuardCreateDirectoryExW(LPCWSTR templateFolder, LPCWSTR path,
                                    LPSECURITY_ATTRIBUTES security)
{
  // The template is an existing folder that is only read.
  Note("CreateDirectoryExW", EnPathUse::File, templateFolder);
  // The new folder takes whatever use PathUseOf gives the function's name, while the template
  // above is forced to File.
  Note("CreateDirectoryExW", path);
  return reinterpret_cast<decltype(&CreateDirectoryExW)>(realCreateDirectoryExW)(
      templateFolder, path, security);
}

BOOL WINAPI GuardRemoveDirectoryW(LPCWSTR path)
{
  Note("RemoveDirectoryW", path);
  return reinterpret_cast<decltype(&RemoveDirectoryW)>(realRemoveDirectoryW)(path);
}

BOOL WINAPI GuardDeleteFileW(LPCWSTR path)
{
  Note("DeleteFileW", path);
  return reinterpret_cast<decltype(&DeleteFileW)>(realDeleteFileW)(path);
}

BOOL WINAPI GuardMoveFileW(LPCWSTR from, LPCWSTR to)
{
  // Both paths are noted under the same function name, source first and then target, each judged
  // on its own.
  Note("MoveFileW", from);
  Note("MoveFileW", to);
  return reinterpret_cast<decltype(&MoveFileW)>(realMoveFileW)(from, to);
}

BOOL WINAPI GuardMoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags)
{
  Note("MoveFileExW", from);
  Note("MoveFileExW", to);  // none when the file is to go at the next start
  const BOOL moved = reinterpret_cast<decltype(&MoveFileExW)>(realMoveFileExW)(from, to, flags);
  // This is the only guard that records a move. It runs after the call because only the result
  // tells whether the target now exists, and it hands back the real function's BOOL unchanged.
  NoteMoved(moved, to);
  return moved;
}

BOOL WINAPI GuardCopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists)
{
  Note("CopyFileW", from);
  Note("CopyFileW", to);
  return reinterpret_cast<decltype(&CopyFileW)>(realCopyFileW)(from, to, failIfExists);
}

BOOL WINAPI GuardCopyFileExW(LPCWSTR from, LPCWSTR to, LPPROGRESS_ROUTINE progress, LPVOID data,
                             LPBOOL cancel, DWORD flags)
{
  // The progress routine, its data and the cancel flag go to the real function untouched, so
  // callbacks reach the program exactly as before.
  Note("CopyFileExW", from);
  Note("CopyFileExW", to);
  return reinterpret_cast<decltype(&CopyFileExW)>(realCopyFileExW)(from, to, progress, data,
                                                                   cancel, flags);
}

DWORD WINAPI GuardGetFileAttributesW(LPCWSTR path)
{
  Note("GetFileAttributesW", path);
  return reinterpret_cast<decltype(&GetFileAttributesW)>(realGetFileAttributesW)(path);
}

BOOL WINAPI GuardGetFileAttributesExW(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info)
{
  Note("GetFileAttributesExW", path);
  return reinterpret_cast<decltype(&GetFileAttributesExW)>(realGetFileAttributesExW)(path, level,
                                                                                     info);
}

BOOL WINAPI GuardSetFileAttributesW(LPCWSTR path, DWORD attributes)
{
  Note("SetFileAttributesW", path);
  return reinterpret_cast<decltype(&SetFileAttributesW)>(realSetFileAttributesW)(path,
                                                                                 attributes);
}

HANDLE WINAPI GuardFindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW found)
{
  // The pattern is noted as given, wildcards included, and judged as the use PathUseOf assigns to
  // the function.
  Note("FindFirstFileW", pattern);
  return reinterpret_cast<decltype(&FindFirstFileW)>(realFindFirstFileW)(pattern, found);
}

HANDLE WINAPI GuardFindFirstFileExW(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID found,
                                    FINDEX_SEARCH_OPS search, LPVOID filter, DWORD flags)
{
  Note("FindFirstFileExW", pattern);
  return reinterpret_cast<decltype(&FindFirstFileExW)>(realFindFirstFileExW)(
      pattern, level, found, search, filter, flags);
}

BOOL WINAPI GuardSetCurrentDirectoryW(LPCWSTR path)
{
  Note("SetCurrentDirectoryW", path);
  return reinterpret_cast<decltype(&SetCurrentDirectoryW)>(realSetCurrentDirectoryW)(path);
}

DWORD WINAPI GuardGetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR fallback,
                                           LPWSTR value, DWORD size, LPCWSTR file)
{
  // Only the file name is a path. The section, key, fallback and value are not logged, and a null
  // file name goes unlogged because Note skips it.
  Note("GetPrivateProfileStringW", file);
  return reinterpret_cast<decltype(&GetPrivateProfileStringW)>(realGetPrivateProfileStringW)(
      section, key, fallback, value, size, file);
}

UINT WINAPI GuardGetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT fallback, LPCWSTR file)
{
  Note("GetPrivateProfileIntW", file);
  return reinterpret_cast<decltype(&GetPrivateProfileIntW)>(realGetPrivateProfileIntW)(
      section, key, fallback, file);
}

BOOL WINAPI GuardWritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value,
                                            LPCWSTR file)
{
  Note("WritePrivateProfileStringW", file);
  return reinterpret_cast<decltype(&WritePrivateProfileStringW)>(
      realWritePrivateProfileStringW)(section, key, value, file);
}

BOOL WINAPI GuardGetDiskFreeSpaceW(LPCWSTR root, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                                   LPDWORD freeClusters, LPDWORD clusters)
{
  // The root may be null to mean the current drive. Note skips a null path, so such calls go
  // through unlogged.
  Note("GetDiskFreeSpaceW", root);
  return reinterpret_cast<decltype(&GetDiskFreeSpaceW)>(realGetDiskFreeSpaceW)(
      root, sectorsPerCluster, bytesPerSector, freeClusters, clusters);
}

BOOL WINAPI GuardGetDiskFreeSpaceExW(LPCWSTR folder, PULARGE_INTEGER available,
                                     PULARGE_INTEGER total, PULARGE_INTEGER freeBytes)
{
  Note("GetDiskFreeSpaceExW", folder);
  return reinterpret_cast<decltype(&GetDiskFreeSpaceExW)>(realGetDiskFreeSpaceExW)(
      folder, available, total, freeBytes);
}

UINT WINAPI GuardGetDriveTypeW(LPCWSTR root)
{
  Note("GetDriveTypeW", root);
  return reinterpret_cast<decltype(&GetDriveTypeW)>(realGetDriveTypeW)(root);
}

UINT WINAPI GuardGetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR name)
{
  // Only the folder is an input path. The name buffer is filled by the real function after the
  // note, so it is not logged.
  Note("GetTempFileNameW", folder);
  return reinterpret_cast<decltype(&GetTempFileNameW)>(realGetTempFileNameW)(folder, prefix,
                                                                             unique, name);
}

// --- kernel32, A forms

HANDLE WINAPI GuardCreateFileA(LPCSTR path, DWORD access, DWORD share,
                               LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                               HANDLE templateFile)
{
  // The A forms note through NoteAnsi, so their paths are judged in the same wide form as the W
  // guards, under the A function's own name.
  NoteAnsi("CreateFileA", path);
  return reinterpret_cast<decltype(&CreateFileA)>(realCreateFileA)(
      path, access, share, security, disposition, flags, templateFile);
}

BOOL WINAPI GuardCreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security)
{
  NoteAnsi("CreateDirectoryA", path);
  return reinterpret_cast<decltype(&CreateDirectoryA)>(realCreateDirectoryA)(path, security);
}

BOOL WINAPI GuardCreateDirectoryExA(LPCSTR templateFolder, LPCSTR path,
                                    LPSECURITY_ATTRIBUTES security)
{
  // As in the W form, the template folder is judged as File.
  NoteAnsi("CreateDirectoryExA", EnPathUse::File, templateFolder);
  NoteAnsi("CreateDirectoryExA", path);
  return reinterpret_cast<decltype(&CreateDirectoryExA)>(realCreateDirectoryExA)(
      templateFolder, path, security);
}

BOOL WINAPI GuardRemoveDirectoryA(LPCSTR path)
{
  NoteAnsi("RemoveDirectoryA", path);
  return reinterpret_cast<decltype(&RemoveDirectoryA)>(realRemoveDirectoryA)(path);
}

BOOL WINAPI GuardDeleteFileA(LPCSTR path)
{
  NoteAnsi("DeleteFileA", path);
  return reinterpret_cast<decltype(&DeleteFileA)>(realDeleteFileA)(path);
}

BOOL WINAPI GuardMoveFileA(LPCSTR from, LPCSTR to)
{
  NoteAnsi("MoveFileA", from);
  NoteAnsi("MoveFileA", to);
  return reinterpret_cast<decltype(&MoveFileA)>(realMoveFileA)(from, to);
}

BOOL WINAPI GuardMoveFileExA(LPCSTR from, LPCSTR to, DWORD flags)
{
  NoteAnsi("MoveFileExA", from);
  NoteAnsi("MoveFileExA", to);
  return reinterpret_cast<decltype(&MoveFileExA)>(realMoveFileExA)(from, to, flags);
}

BOOL WINAPI GuardCopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists)
{
  NoteAnsi("CopyFileA", from);
  NoteAnsi("CopyFileA", to);
  return reinterpret_cast<decltype(&CopyFileA)>(realCopyFileA)(from, to, failIfExists);
}

BOOL WINAPI GuardCopyFileExA(LPCSTR from, LPCSTR to, LPPROGRESS_ROUTINE progress, LPVOID data,
                             LPBOOL cancel, DWORD flags)
{
  NoteAnsi("CopyFileExA", from);
  NoteAnsi("CopyFileExA", to);
  return reinterpret_cast<decltype(&CopyFileExA)>(realCopyFileExA)(from, to, progress, data,
                                                                   cancel, flags);
}

DWORD WINAPI GuardGetFileAttributesA(LPCSTR path)
{
  NoteAnsi("GetFileAttributesA", path);
  return reinterpret_cast<decltype(&GetFileAttributesA)>(realGetFileAttributesA)(path);
}

BOOL WINAPI GuardGetFileAttributesExA(LPCSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info)
{
  NoteAnsi("GetFileAttributesExA", path);
  return reinterpret_cast<decltype(&GetFileAttributesExA)>(realGetFileAttributesExA)(path, level,
                                                                                     info);
}

BOOL WINAPI GuardSetFileAttributesA(LPCSTR path, DWORD attributes)
{
  NoteAnsi("SetFileAttributesA", path);
  return reinterpret_cast<decltype(&SetFileAttributesA)>(realSetFileAttributesA)(path,
                                                                                 attributes);
}

HANDLE WINAPI GuardFindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA found)
{
  NoteAnsi("FindFirstFileA", pattern);
  return reinterpret_cast<decltype(&FindFirstFileA)>(realFindFirstFileA)(pattern, found);
}

HANDLE WINAPI GuardFindFirstFileExA(LPCSTR pattern, FINDEX_INFO_LEVELS level, LPVOID found,
                                    FINDEX_SEARCH_OPS search, LPVOID filter, DWORD flags)
{
  NoteAnsi("FindFirstFileExA", pattern);
  return reinterpret_cast<decltype(&FindFirstFileExA)>(realFindFirstFileExA)(
      pattern, level, found, search, filter, flags);
}

BOOL WINAPI GuardSetCurrentDirectoryA(LPCSTR path)
{
  NoteAnsi("SetCurrentDirectoryA", path);
  return reinterpret_cast<decltype(&SetCurrentDirectoryA)>(realSetCurrentDirectoryA)(path);
}

DWORD WINAPI GuardGetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback,
                                           LPSTR value, DWORD size, LPCSTR file)
{
  NoteAnsi("GetPrivateProfileStringA", file);
  return reinterpret_cast<decltype(&GetPrivateProfileStringA)>(realGetPrivateProfileStringA)(
      section, key, fallback, value, size, file);
}

UINT WINAPI GuardGetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file)
{
  NoteAnsi("GetPrivateProfileIntA", file);
  return reinterpret_cast<decltype(&GetPrivateProfileIntA)>(realGetPrivateProfileIntA)(
      section, key, fallback, file);
}

BOOL WINAPI GuardWritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
  NoteAnsi("WritePrivateProfileStringA", file);
  return reinterpret_cast<decltype(&WritePrivateProfileStringA)>(
      realWritePrivateProfileStringA)(section, key, value, file);
}

BOOL WINAPI GuardGetDiskFreeSpaceA(LPCSTR root, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                                   LPDWORD freeClusters, LPDWORD clusters)
{
  NoteAnsi("GetDiskFreeSpaceA", root);
  return reinterpret_cast<decltype(&GetDiskFreeSpaceA)>(realGetDiskFreeSpaceA)(
      root, sectorsPerCluster, bytesPerSector, freeClusters, clusters);
}

BOOL WINAPI GuardGetDiskFreeSpaceExA(LPCSTR folder, PULARGE_INTEGER available,
                                     PULARGE_INTEGER total, PULARGE_INTEGER freeBytes)
{
  NoteAnsi("GetDiskFreeSpaceExA", folder);
  return reinterpret_cast<decltype(&GetDiskFreeSpaceExA)>(realGetDiskFreeSpaceExA)(
      folder, available, total, freeBytes);
}

UINT WINAPI GuardGetDriveTypeA(LPCSTR root)
{
  NoteAnsi("GetDriveTypeA", root);
  return reinterpret_cast<decltype(&GetDriveTypeA)>(realGetDriveTypeA)(root);
}

UINT WINAPI GuardGetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name)
{
  NoteAnsi("GetTempFileNameA", folder);
  return reinterpret_cast<decltype(&GetTempFileNameA)>(realGetTempFileNameA)(folder, prefix,
                                                                             unique, name);
}

// --- the C runtime (cdecl). Its own declarations vary with the runtime's settings, so the
// shapes are written out here.

using FnOnePathW = int (*)(const wchar_t*);
using FnOnePathA = int (*)(const char*);
using FnTwoPathsW = int (*)(const wchar_t*, const wchar_t*);
using FnTwoPathsA = int (*)(const char*, const char*);
using FnAccessW = int (*)(const wchar_t*, int);
using FnAccessA = int (*)(const char*, int);
using FnOpenStreamW = FILE* (*)(const wchar_t*, const wchar_t*);
using FnOpenStreamA = FILE* (*)(const char*, const char*);
using FnOpenStreamSecureW = int (*)(FILE**, const wchar_t*, const wchar_t*);
using FnOpenStreamSecureA = int (*)(FILE**, const char*, const char*);
using FnOpenSharedStreamW = FILE* (*)(const wchar_t*, const wchar_t*, int);
using FnOpenSharedStreamA = FILE* (*)(const char*, const char*, int);
using FnOpenW = int (*)(const wchar_t*, int, int);
using FnOpenA = int (*)(const char*, int, int);
using FnOpenSharedW = int (*)(const wchar_t*, int, int, int);
using FnOpenSharedA = int (*)(const char*, int, int, int);
using FnStatW = int (*)(const wchar_t*, void*);
using FnStatA = int (*)(const char*, void*);

// One guard per C runtime function of a shape; `Slot` picks its name and real function.
enum EnRuntimeSlot {
  // Each enumerator indexes both kRuntimeNames and g_runtimeReal, and kRuntimeSlots, the last, is
  // their length. Adding a function means adding its name at the same position in kRuntimeNames.
  kWaccess, kAccess,
  kWfopen, kFopen, kWfopenSecure, kFopenSecure, kWfsopen, kFsopen,
  kWopen, kOpen, kWsopen, kSopen,
  kWstat, kWstat32, kWstat64, kWstati64, kWstat32i64, kWstat64i32,
  kStat, kStat32, kStat64, kStati64, kStat32i64, kStat64i32,
  kWmkdir, kMkdir, kWrmdir, kRmdir, kWchdir, kChdir,
  kWremove, kRemove, kWunlink, kUnlink, kWrename, kRename,
  kRuntimeSlots
};

// These are the exact export names that Arm compares with strcmp. Entry i must name the function
// of enumerator i, because each guard finds both its name and its target through the same Slot.
constexpr const char* kRuntimeNames[kRuntimeSlots] = {
  "_waccess", "_access",
  "_wfopen", "fopen", "_wfopen_s", "fopen_s", "_wfsopen", "_fsopen",
  "_wopen", "_open", "_wsopen", "_sopen",
  "_wstat", "_wstat32", "_wstat64", "_wstati64", "_wstat32i64", "_wstat64i32",
  "_stat", "_stat32", "_stat64", "_stati64", "_stat32i64", "_stat64i32",
  "_wmkdir", "_mkdir", "_wrmdir", "_rmdir", "_wchdir", "_chdir",
  "_wremove", "remove", "_wunlink", "_unlink", "_wrename", "rename",
};

// Filled by Arm in the same way as the real* pointers, with each entry set from the first system
// slot that bears its name.
void* g_runtimeReal[kRuntimeSlots] = {};

// Each Slot value makes a separate function, so one template serves several runtime functions
// while each keeps its own name and target. Runtime guards use the default cdecl convention,
// matching the Fn types above.
template <int Slot>
int GuardOnePathW(const wchar_t* path)
{
  Note(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnOnePathW>(g_runtimeReal[Slot])(path);
}

template <int Slot>
int GuardOnePathA(const char* path)
{
  NoteAnsi(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnOnePathA>(g_runtimeReal[Slot])(path);
}

template <int Slot>
int GuardTwoPathsW(const wchar_t* from, const wchar_t* to)
{
  Note(kRuntimeNames[Slot], from);
  // rename and _wrename note the old name and then the new one. Neither is recorded as a move;
  // only MoveFileExW is.
  Note(kRuntimeNames[Slot], to);
  return reinterpret_cast<FnTwoPathsW>(g_runtimeReal[Slot])(from, to);
}

template <int Slot>
int GuardTwoPathsA(const char* from, const char* to)
{
  NoteAnsi(kRuntimeNames[Slot], from);
  NoteAnsi(kRuntimeNames[Slot], to);
  return reinterpret_cast<FnTwoPathsA>(g_runtimeReal[Slot])(from, to);
}

template <int Slot>
int GuardAccessW(const wchar_t* path, int mode)
{
  // The mode is not looked at; only the path is judged.
  Note(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnAccessW>(g_runtimeReal[Slot])(path, mode);
}

template <int Slot>
int GuardAccessA(const char* path, int mode)
{
  NoteAnsi(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnAccessA>(g_runtimeReal[Slot])(path, mode);
}

template <int Slot>
FILE* GuardOpenStreamW(const wchar_t* path, const wchar_t* mode)
{
  Note(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnOpenStreamW>(g_runtimeReal[Slot])(path, mode);
}

template <int Slot>
FILE* GuardOpenStreamA(const char* path, const char* mode)
{
  NoteAnsi(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnOpenStreamA>(g_runtimeReal[Slot])(path, mode);
}

template <int Slot>
int GuardOpenStreamSecureW(FILE** stream, const wchar_t* path, const wchar_t* mode)
{
  Note(kRuntimeNames[Slot], path);
  // The stream out-parameter is filled by the real function, and its errno_t result comes back to
  // the program as it was returned.
  return reinterpret_cast<FnOpenStreamSecureW>(g_runtimeReal[Slot])(stream, path, mode);
}

template <int Slot>
int GuardOpenStreamSecureA(FILE** stream, const char* path, const char* mode)
{
  NoteAnsi(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnOpenStreamSecureA>(g_runtimeReal[Slot])(stream, path, mode);
}

template <int Slot>
FILE* GuardOpenSharedStreamW(const wchar_t* path, const wchar_t* mode, int share)
{
  Note(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnOpenSharedStreamW>(g_runtimeReal[Slot])(path, mode, share);
}

template <int Slot>
FILE* GuardOpenSharedStreamA(const char* path, const char* mode, int share)
{
  NoteAnsi(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnOpenSharedStreamA>(g_runtimeReal[Slot])(path, mode, share);
}

// _open and its kin take the permission only with _O_CREAT, as a variadic argument. The
// caller clears the stack (cdecl), so passing on a word that was never pushed is harmless:
// the real function does not read it either.
template <int Slot>
int GuardOpenW(const wchar_t* path, int flags, int permission)
{
  Note(kRuntimeNames[Slot], path);
  // The permission goes on as the third argument whether or not _O_CREAT was given, as the comment
  // above explains.
  return reinterpret_cast<FnOpenW>(g_runtimeReal[Slot])(path, flags, permission);
}

template <int Slot>
int GuardOpenA(const char* path, int flags, int permission)
{
  NoteAnsi(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnOpenA>(g_runtimeReal[Slot])(path, flags, permission);
}

template <int Slot>
int GuardOpenSharedW(const wchar_t* path, int flags, int share, int permission)
{
  Note(kRuntimeNames[Slot], path);
  // _wsopen's share mode goes between the flags and the permission, in the order the real function
  // takes them.
  return reinterpret_cast<FnOpenSharedW>(g_runtimeReal[Slot])(path, flags, share, permission);
}

template <int Slot>
int GuardOpenSharedA(const char* path, int flags, int share, int permission)
{
  NoteAnsi(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnOpenSharedA>(g_runtimeReal[Slot])(path, flags, share, permission);
}

// One guard serves all six _wstat variants because the status structure passes through as an
// opaque pointer. Its layout differs between the variants, but only the real function reads it.
template <int Slot>
int GuardStatW(const wchar_t* path, void* status)
{
  Note(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnStatW>(g_runtimeReal[Slot])(path, status);
}

template <int Slot>
int GuardStatA(const char* path, void* status)
{
  NoteAnsi(kRuntimeNames[Slot], path);
  return reinterpret_cast<FnStatA>(g_runtimeReal[Slot])(path, status);
}

// Links an import name to the guard that Arm writes into the slot, and to the storage where the
// slot's original target is kept.
struct StGuard {
  const char* name;
  void* guard;
  void** real;
};

// Turns guards of any signature, template instances included, into the one pointer type the table
// stores.
template <typename Fn>
void* Code(Fn function)
{
  return reinterpret_cast<void*>(function);
}

// Stringizes the name, so that BEL_SYSTEM_GUARD(CreateFileW) gives {"CreateFileW",
// Code(&GuardCreateFileW), &realCreateFileW}. The import name, the guard and its pointer must all
// share that spelling.
#define BEL_SYSTEM_GUARD(name) {#name, Code(&Guard##name), &real##name}
// For example, (GuardStatW, kWstat64) gives {"_wstat64", Code(&GuardStatW<kWstat64>),
// &g_runtimeReal[kWstat64]}, so each slot's name and target are tied to its own instance.
#define BEL_RUNTIME_GUARD(shape, slot) \
  {kRuntimeNames[slot], Code(&shape<slot>), &g_runtimeReal[slot]}

// Arm checks every import against every entry, and a function with no entry here keeps its real
// target. Names are unique across the table, so each import matches at most one entry.
const StGuard kGuards[] = {
    BEL_SYSTEM_GUARD(CreateFileW),
    BEL_SYSTEM_GUARD(CreateFileA),
    BEL_SYSTEM_GUARD(CreateDirectoryW),
    BEL_SYSTEM_GUARD(CreateDirectoryA),
    BEL_SYSTEM_GUARD(CreateDirectoryExW),
    BEL_SYSTEM_GUARD(CreateDirectoryExA),
    BEL_SYSTEM_GUARD(RemoveDirectoryW),
    BEL_SYSTEM_GUARD(RemoveDirectoryA),
    BEL_SYSTEM_GUARD(DeleteFileW),
    BEL_SYSTEM_GUARD(DeleteFileA),
    BEL_SYSTEM_GUARD(MoveFileW),
    BEL_SYSTEM_GUARD(MoveFileA),
    BEL_SYSTEM_GUARD(MoveFileExW),
    BEL_SYSTEM_GUARD(MoveFileExA),
    BEL_SYSTEM_GUARD(CopyFileW),
    BEL_SYSTEM_GUARD(CopyFileA),
    BEL_SYSTEM_GUARD(CopyFileExW),
    BEL_SYSTEM_GUARD(CopyFileExA),
    BEL_SYSTEM_GUARD(GetFileAttributesW),
    BEL_SYSTEM_GUARD(GetFileAttributesA),
    BEL_SYSTEM_GUARD(GetFileAttributesExW),
    BEL_SYSTEM_GUARD(GetFileAttributesExA),
    BEL_SYSTEM_GUARD(SetFileAttributesW),
    BEL_SYSTEM_GUARD(SetFileAttributesA),
    BEL_SYSTEM_GUARD(FindFirstFileW),
    BEL_SYSTEM_GUARD(FindFirstFileA),
    BEL_SYSTEM_GUARD(FindFirstFileExW),
    BEL_SYSTEM_GUARD(FindFirstFileExA),
    BEL_SYSTEM_GUARD(SetCurrentDirectoryW),
    BEL_SYSTEM_GUARD(SetCurrentDirectoryA),
    BEL_SYSTEM_GUARD(GetPrivateProfileStringW),
    BEL_SYSTEM_GUARD(GetPrivateProfileStringA),
    BEL_SYSTEM_GUARD(GetPrivateProfileIntW),
    BEL_SYSTEM_GUARD(GetPrivateProfileIntA),
    BEL_SYSTEM_GUARD(WritePrivateProfileStringW),
    BEL_SYSTEM_GUARD(WritePrivateProfileStringA),
    BEL_SYSTEM_GUARD(GetDiskFreeSpaceW),
    BEL_SYSTEM_GUARD(GetDiskFreeSpaceA),
    BEL_SYSTEM_GUARD(GetDiskFreeSpaceExW),
    BEL_SYSTEM_GUARD(GetDiskFreeSpaceExA),
    BEL_SYSTEM_GUARD(GetDriveTypeW),
    BEL_SYSTEM_GUARD(GetDriveTypeA),
    BEL_SYSTEM_GUARD(GetTempFileNameW),
    BEL_SYSTEM_GUARD(GetTempFileNameA),
    BEL_RUNTIME_GUARD(GuardAccessW, kWaccess),
    BEL_RUNTIME_GUARD(GuardAccessA, kAccess),
    BEL_RUNTIME_GUARD(GuardOpenStreamW, kWfopen),
    BEL_RUNTIME_GUARD(GuardOpenStreamA, kFopen),
    BEL_RUNTIME_GUARD(GuardOpenStreamSecureW, kWfopenSecure),
    BEL_RUNTIME_GUARD(GuardOpenStreamSecureA, kFopenSecure),
    BEL_RUNTIME_GUARD(GuardOpenSharedStreamW, kWfsopen),
    BEL_RUNTIME_GUARD(GuardOpenSharedStreamA, kFsopen),
    BEL_RUNTIME_GUARD(GuardOpenW, kWopen),
    BEL_RUNTIME_GUARD(GuardOpenA, kOpen),
    BEL_RUNTIME_GUARD(GuardOpenSharedW, kWsopen),
    BEL_RUNTIME_GUARD(GuardOpenSharedA, kSopen),
    BEL_RUNTIME_GUARD(GuardStatW, kWstat),
    BEL_RUNTIME_GUARD(GuardStatW, kWstat32),
    BEL_RUNTIME_GUARD(GuardStatW, kWstat64),
    BEL_RUNTIME_GUARD(GuardStatW, kWstati64),
    BEL_RUNTIME_GUARD(GuardStatW, kWstat32i64),
    BEL_RUNTIME_GUARD(GuardStatW, kWstat64i32),
    BEL_RUNTIME_GUARD(GuardStatA, kStat),
    BEL_RUNTIME_GUARD(GuardStatA, kStat32),
    BEL_RUNTIME_GUARD(GuardStatA, kStat64),
    BEL_RUNTIME_GUARD(GuardStatA, kStati64),
    BEL_RUNTIME_GUARD(GuardStatA, kStat32i64),
    BEL_RUNTIME_GUARD(GuardStatA, kStat64i32),
    BEL_RUNTIME_GUARD(GuardOnePathW, kWmkdir),
    BEL_RUNTIME_GUARD(GuardOnePathA, kMkdir),
    BEL_RUNTIME_GUARD(GuardOnePathW, kWrmdir),
    BEL_RUNTIME_GUARD(GuardOnePathA, kRmdir),
    BEL_RUNTIME_GUARD(GuardOnePathW, kWchdir),
    BEL_RUNTIME_GUARD(GuardOnePathA, kChdir),
    BEL_RUNTIME_GUARD(GuardOnePathW, kWremove),
    BEL_RUNTIME_GUARD(GuardOnePathA, kRemove),
    BEL_RUNTIME_GUARD(GuardOnePathW, kWunlink),
    BEL_RUNTIME_GUARD(GuardOnePathA, kUnlink),
    BEL_RUNTIME_GUARD(GuardTwoPathsW, kWrename),
    BEL_RUNTIME_GUARD(GuardTwoPathsA, kRename),
};

#undef BEL_SYSTEM_GUARD
#undef BEL_RUNTIME_GUARD

// Where the file functions come from: kernel32 and the parts it forwards to, and the C
// runtimes. A program's own function of the same name in some other library is left alone.
bool IsSystemLibrary(const char* library)
{
  // Whole library names are compared without regard to case, since import tables may spell them in
  // either case.
  static const char* const kLibraries[] = {"kernel32.dll", "kernelbase.dll", "msvcrt.dll",
                                           "ucrtbase.dll"};
  // Prefixes cover versioned and API-set names: "api-ms-win-core-file-l1-1-0.dll" matches on its
  // first 16 characters, and "msvcr" matches the numbered runtimes as well as msvcrt.dll.
  static const char* const kFamilies[] = {"api-ms-win-core-", "api-ms-win-crt-", "msvcr"};
  for (const char* name : kLibraries) {
    if (_stricmp(library, name) == 0) {
      return true;
    }
  }
  for (const char* family : kFamilies) {
    if (_strnicmp(library, family, std::strlen(family)) == 0) {
      return true;
    }
  }
  return false;
}

// The first call returns the size including the terminator, or 0 when the variable is unset, which
// gives an empty result. The second call returns the length without it: a value of "C:\log" gives
// size 7 and length 6. A length of size or more means the value grew between the calls, and then
// the result is empty.
std::wstring EnvironmentValue(const wchar_t* name)
{
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) {
    return std::wstring();
  }
  std::vector<wchar_t> buffer(size);
  const DWORD length = GetEnvironmentVariableW(name, buffer.data(), size);
  return length < size ? std::wstring(buffer.data(), length) : std::wstring();
}

void Arm()
{
  // Only a host's child is told where to log; loaded any other way, the guard stays idle.
  const std::wstring folder = EnvironmentValue(BEL_PATHGUARD_LOG_VARIABLE);
  // An empty folder covers both an unset variable and one that could not be read. No log is made
  // and no slot is touched, so g_log stays null and every Note returns at once.
  if (folder.empty()) {
    return;
  }
  auto* log = new ClPathGuardLog(folder);
  // A log that failed to open is freed before any import is patched, so the program then runs
  // exactly as if the guard had never been loaded.
  if (!log->IsOpen()) {
    delete log;
    return;
  }
  // g_log is set before the first slot is replaced, so any guard the program reaches already finds
  // the log.
  g_log = log;
  // Collects the names of the slots actually replaced, for example "guarded CreateFileW _wfopen".
  // A name appears twice when two system libraries supply it.
  std::string guarded = "guarded";
  // GetModuleHandleW(nullptr) is the program's executable, so only its own imports are redirected.
  // Calls that other loaded modules make through their own import tables are not seen.
  ForEachImportSlot(GetModuleHandleW(nullptr), [&](const char* library, const char* function,
                                                   void** slot) {
    if (!IsSystemLibrary(library)) {
      return;
    }
    for (const StGuard& guard : kGuards) {
      if (std::strcmp(guard.name, function) != 0) {
        continue;
      }
      // The real function is known before any call can reach the guard.
      if (*guard.real == nullptr) {
        *guard.real = *slot;
      }
      // ReplaceImportSlot returns nullptr when the page could not be made writable. The slot then
      // still holds the real function, and the name is left out of the guarded line.
      if (ReplaceImportSlot(slot, guard.guard) != nullptr) {
        guarded += " ";
        guarded += function;
      }
    }
  });
  // This line is written once, after every slot has been visited, and records which guards took
  // effect in this run.
  g_log->WriteLine(guarded);
}

}  // namespace

// Arm runs only at process attach. The other reasons do nothing, so g_log and the patched slots
// stay in place until the process ends.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH) {
    try {
      Arm();
    } catch (...) {
      // Out of memory this early: the program runs unguarded, and the missing log says so.
    }
  }
  // TRUE is returned even when arming failed, so the guard never stops the program from loading.
  return TRUE;
}
