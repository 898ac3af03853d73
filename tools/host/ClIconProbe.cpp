#include "ClIconProbe.h"

#include "IconProbe.h"

#include <string>

ClIconProbe::~ClIconProbe()
{
  Detach();
}

bool ClIconProbe::Needed()
{
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool ClIconProbe::Attach(DWORD threadId)
{
  Detach();
  // Beside our own executable, whatever folder the program runs in.
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, n);
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + BEL_ICONPROBE_DLL;
  m_module = LoadLibraryW(path.c_str());
  if (m_module == nullptr) {
    return false;
  }
  const auto hook = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(m_module, BEL_ICONPROBE_HOOK)));
  if (hook != nullptr) {
    m_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, hook, m_module, threadId);
  }
  if (m_hook == nullptr) {
    Detach();
    return false;
  }
  return true;
}

void ClIconProbe::Detach()
{
  if (m_hook != nullptr) {
    UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
  }
  if (m_module != nullptr) {
    FreeLibrary(m_module);
    m_module = nullptr;
  }
}
