#pragma once
#include <string>

// How the output path checks speak to the user: a warning to acknowledge, or a question to
// answer with Yes or No. The conditions dialog shows them as its own message boxes.
class ClPathPrompter {
public:
  virtual ~ClPathPrompter() = default;
  virtual void ShowWarning(const std::string& text) = 0;
  // True when the user answered Yes.
  [[nodiscard]] virtual bool AskYesNo(const std::string& text) = 0;
};
