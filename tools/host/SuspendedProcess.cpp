/*
 * Starts a program with its main thread suspended and fills a PROCESS_INFORMATION with its handles
 * and ids. A program path of at most MAX_PATH - 1 characters goes to CreateProcessW with
 * CREATE_SUSPENDED. A longer one goes to CreateThroughNtdll, which looks up ntdll's process
 * functions at run time, builds a parameters block, creates the process from an NT path and then
 * frees the block. Either way a failure leaves a Win32 error code in `error` and null handles and
 * zero ids in `started`.
 */
#include "SuspendedProcess.h"

#include <winternl.h>

#include <cstring>
#include <vector>

namespace {

// The longest program path CreateProcessW takes without long-path support.
constexpr std::size_t kPlainPathMaxChars = MAX_PATH - 1;
// Passed as the flags argument when the parameters block is built, asking for it in the normalized
// form that its name gives.
constexpr ULONG kParametersNormalized = 1;
// Prepended to the DOS path to form the image name that the process is created from;
// kExtendedPrefix is stripped first, so the two prefixes never stack.
constexpr wchar_t kNtPathPrefix[] = L"\\??\\";
constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";

// ntdll's process creation, as the system's CreateProcessW uses it; looked up at run time, as
// the import libraries do not declare it.
using CreateParametersFn = NTSTATUS(NTAPI*)(PRTL_USER_PROCESS_PARAMETERS*, const UNICODE_STRING* image,
                                            const UNICODE_STRING* dllPath, const UNICODE_STRING* currentDirectory,
                                            const UNICODE_STRING* commandLine, PWSTR environment,
                                            const UNICODE_STRING* windowTitle, const UNICODE_STRING* desktop,
                                            const UNICODE_STRING* shellInfo, const UNICODE_STRING* runtimeInfo,
                                            ULONG flags);
using DestroyParametersFn = NTSTATUS(NTAPI*)(PRTL_USER_PROCESS_PARAMETERS);
using CreateUserProcessFn = NTSTATUS(NTAPI*)(UNICODE_STRING* image, ULONG attributes, PRTL_USER_PROCESS_PARAMETERS,
                                             PSECURITY_DESCRIPTOR processSecurity,
                                             PSECURITY_DESCRIPTOR threadSecurity, HANDLE parent,
                                             BOOLEAN inheritHandles, HANDLE debugPort, HANDLE token, void* info);
using NtStatusToDosErrorFn = ULONG(NTAPI*)(NTSTATUS);

// The head of the system's process information record; the rest (the image's details) is left
// room for and not read.
struct StUserProcessInformation {
  // Set to the size of the whole record before the call, so the callee knows how much room it may
  // fill.
  ULONG length;
  HANDLE process;
  HANDLE thread;
  CLIENT_ID clientId;
  // Room for the image details the call writes after the head; nothing here reads them.
  BYTE imageInformation[256];
};

// Borrows the string's buffer without copying, so the result is valid only while `text` lives
// unchanged. Length counts bytes without the terminator and MaximumLength adds it: "abc" gives 6
// and 8. Both fields are USHORT, so the text must stay below 32767 characters.
UNICODE_STRING Counted(const std::wstring& text) {
  UNICODE_STRING counted;
  counted.Buffer = const_cast<PWSTR>(text.c_str());
  counted.Length = static_cast<USHORT>(text.size() * sizeof(wchar_t));
  counted.MaximumLength = static_cast<USHORT>(counted.Length + sizeof(wchar_t));
  return counted;
}

bool CreateThroughNtdll(const std::wstring& program, const std::wstring& commandLine,
                        const std::wstring& workingDirectory, wchar_t* environment, PROCESS_INFORMATION& started,
                        DWORD& error) {
  // ntdll is mapped into every Win32 process, so looking up its handle is enough and nothing is
  // loaded.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto createParameters =
      reinterpret_cast<CreateParametersFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlCreateProcessParametersEx")));
  const auto destroyParameters =
      reinterpret_cast<DestroyParametersFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlDestroyProcessParameters")));
  const auto createProcess =
      reinterpret_cast<CreateUserProcessFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlCreateUserProcess")));
  const auto toDosError =
      reinterpret_cast<NtStatusToDosErrorFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlNtStatusToDosError")));
  // The route needs all four functions, so any one missing fails it; nothing has been allocated
  // yet, so this return leaves nothing to free.
  if (createParameters == nullptr || destroyParameters == nullptr || createProcess == nullptr || toDosError == nullptr) {
    error = ERROR_PROC_NOT_FOUND;
    return false;
  }
  const std::wstring dosPath =
      program.rfind(kExtendedPrefix, 0) == 0 ? program.substr(std::wcslen(kExtendedPrefix)) : program;
  // With no working directory given, the child gets ours; GetCurrentDirectoryW returns the count
  // of characters it wrote, without the terminator, and that count sizes the string.
  std::vector<wchar_t> current(MAX_PATH + 1);
  const std::wstring directory = workingDirectory.empty()
                                     ? std::wstring(current.data(), GetCurrentDirectoryW(MAX_PATH + 1, current.data()))
                                     : workingDirectory;
  const UNICODE_STRING image = Counted(dosPath);
  const UNICODE_STRING line = Counted(commandLine);
  const UNICODE_STRING folder = Counted(directory);
  PRTL_USER_PROCESS_PARAMETERS parameters = nullptr;
  // Only the image, folder, command line and environment are set; the DLL path, title, desktop,
  // shell and runtime info are null. Any status other than zero is turned into a Win32 error code.
  NTSTATUS status = createParameters(&parameters, &image, nullptr, &folder, &line, environment, nullptr, nullptr, nullptr,
                                     nullptr, kParametersNormalized);
  if (status != 0) {
    error = toDosError(status);
    return false;
  }
  // The process is created from the NT form of the path, while the parameters block keeps the DOS
  // form.
  std::wstring ntPath = kNtPathPrefix + dosPath;
  UNICODE_STRING ntImage = Counted(ntPath);
  StUserProcessInformation info = {};
  info.length = sizeof(info);
  // The main thread is created suspended.
  status = createProcess(&ntImage, OBJ_CASE_INSENSITIVE, parameters, nullptr, nullptr, nullptr, FALSE, nullptr,
                         nullptr, &info);
  // Freed whether or not the process was created, and before the status is checked, so neither
  // branch leaks the block.
  destroyParameters(parameters);
  if (status != 0) {
    error = toDosError(status);
    return false;
  }
  // CLIENT_ID holds the ids as handle-sized values; they are narrowed to the DWORD fields of
  // PROCESS_INFORMATION.
  started.hProcess = info.process;
  started.hThread = info.thread;
  started.dwProcessId = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(info.clientId.UniqueProcess));
  started.dwThreadId = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(info.clientId.UniqueThread));
  return true;
}

}  // namespace

bool CreateSuspendedProcess(const std::wstring& program, const std::wstring& commandLine,
                            const std::wstring& workingDirectory, wchar_t* environment,
                            PROCESS_INFORMATION& started, DWORD& error) {
  // Cleared first, so a failed start leaves null handles and zero ids for the caller.
  started = PROCESS_INFORMATION{};
  // Counted in characters of `program` as given, any prefix included: a path of 260 characters
  // goes through ntdll, one of 259 through CreateProcessW.
  if (program.size() > kPlainPathMaxChars) {
    return CreateThroughNtdll(program, commandLine, workingDirectory, environment, started, error);
  }
  // CreateProcessW may write into its command line, so it gets a writable, terminated copy instead
  // of commandLine's own buffer.
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  // The Unicode environment flag is added only when a block is given. A null working directory
  // makes the child use ours, and no handles are inherited.
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED | (environment != nullptr ? CREATE_UNICODE_ENVIRONMENT : 0),
                      environment, workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup, &started)) {
    error = GetLastError();
    return false;
  }
  return true;
}
