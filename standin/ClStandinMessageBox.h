#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/WindowHandle.h"

// The stand-in's message boxes. On Windows a real MessageBoxW; natively (and on Windows when a
// test turns the boxes off) the message is only recorded. The last message is always recorded.
class ClStandinMessageBox {
public:
  struct Message {
    bool hasOwner = false;
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    uint32_t style = 0;
  };

  // The answer of a box that was not shown: the OK button.
  static constexpr int kAnswerWhenSuppressed = 1;

  static int Show(HWND owner, const std::wstring& text, const std::wstring& caption, uint32_t style);

  // --- Test hooks ---
  static std::optional<Message> Last();
  static void ClearLast();
  // Windows only: false records without showing, so that no box waits for a click.
  static void SetShowBoxes(bool show);
};
