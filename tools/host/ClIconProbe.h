#pragma once
// Hooks bel_iconprobe.dll (see IconProbe.h) into one GUI thread of the export program, where
// icon handles are not comparable from outside (Wine). Without the DLL nothing is hooked and
// icon kinds stay Unknown there.
#include <windows.h>

class ClIconProbe {
public:
  ClIconProbe() = default;
  ~ClIconProbe();
  ClIconProbe(const ClIconProbe&) = delete;
  ClIconProbe& operator=(const ClIconProbe&) = delete;

  // Only Wine needs the probe: on Windows the system icon handles are shared.
  static bool Needed();
  // Hooks the thread; it may still be suspended. False when the DLL is missing.
  bool Attach(DWORD threadId);
  void Detach();
  bool Attached() const { return m_hook != nullptr; }

private:
  HMODULE m_module = nullptr;
  HHOOK m_hook = nullptr;
};
