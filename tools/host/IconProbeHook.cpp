// bel_iconprobe.dll: a WH_CALLWNDPROCRET hook that runs inside the export program.
#include "IconProbe.h"

#include <windows.h>

namespace {

// Finds the kind by loading each known system icon inside this process and comparing handles with
// the one the control was given. A handle that matches none of the four, such as an icon the
// program loaded itself, reads as kIconProbeOther.
int KindOf(HICON icon)
{
  struct StKnown {
    LPCWSTR id;
    int kind;
  };
  const StKnown known[] = {
      {MAKEINTRESOURCEW(32515), kIconProbeWarning},      // IDI_WARNING
      {MAKEINTRESOURCEW(32514), kIconProbeQuestion},     // IDI_QUESTION
      {MAKEINTRESOURCEW(32516), kIconProbeInformation},  // IDI_INFORMATION
      {MAKEINTRESOURCEW(32513), kIconProbeError},        // IDI_ERROR
  };
  for (const StKnown& k : known) {
    // Shared icons: within this process the same resource always gives the same handle.
    if (LoadIconW(nullptr, k.id) == icon) {
      return k.kind;
    }
  }
  return kIconProbeOther;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK BelIconProbeHook(int code, WPARAM wParam,
                                                                    LPARAM lParam)
{
  // Only HC_ACTION carries a message to read; every code goes on to CallNextHookEx.
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    bool iconMessage = true;
    HICON icon = nullptr;
    // STM_SETICON carries the icon in wParam, while STM_SETIMAGE carries the image type in wParam
    // and the handle in lParam. A bitmap sent through STM_SETIMAGE counts as no icon message.
    if (call->message == STM_SETICON) {
      icon = reinterpret_cast<HICON>(call->wParam);
    } else if (call->message == STM_SETIMAGE && call->wParam == IMAGE_ICON) {
      icon = reinterpret_cast<HICON>(call->lParam);
    } else {
      iconMessage = false;
    }
    // A non-null icon sets the property to its kind, and a null icon removes it, so a control
    // whose icon was cleared reads as having none. Other messages leave the property as it was.
    if (iconMessage && icon != nullptr) {
      SetPropW(call->hwnd, BEL_ICONPROBE_PROP,
               reinterpret_cast<HANDLE>(static_cast<INT_PTR>(KindOf(icon))));
    } else if (iconMessage) {
      RemovePropW(call->hwnd, BEL_ICONPROBE_PROP);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
