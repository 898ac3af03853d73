#!/usr/bin/env python3
"""Presses one key on the X display in $DISPLAY, as a person would: xkey.py KEYSYM [WINDOW]
(F12, Return). With a window id (0x...), that window is given the keyboard focus first: without
a window manager nobody else does. Uses the XTEST extension through libXtst, so that no extra
tool is needed."""
import ctypes
import sys
import time

REVERT_TO_PARENT = 2
CURRENT_TIME = 0
# Wine turns the focus change into window activation on its own thread; give it a moment.
FOCUS_SETTLE_SECONDS = 0.5


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: xkey.py KEYSYM [WINDOW]", file=sys.stderr)
        return 2
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        print("xkey.py: cannot open the display", file=sys.stderr)
        return 1
    keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(sys.argv[1].encode()))
    if keycode == 0:
        print(f"xkey.py: no key for {sys.argv[1]}", file=sys.stderr)
        return 1
    if len(sys.argv) == 3:
        window = int(sys.argv[2], 16)
        x11.XRaiseWindow(display, window)
        x11.XSetInputFocus(display, window, REVERT_TO_PARENT, CURRENT_TIME)
        x11.XSync(display, 0)
        time.sleep(FOCUS_SETTLE_SECONDS)
    xtst.XTestFakeKeyEvent(display, keycode, 1, 0)
    xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
