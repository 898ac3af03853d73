/*
 * Records every message box in one process-wide recorder guarded by a mutex. On Windows it then
 * shows the box unless a test has turned boxes off. The recorder is allocated once and never
 * freed, so it is never destroyed at exit.
 */
#include "ClStandinMessageBox.h"

#include <mutex>

#include "ClStandinText.h"

namespace {

struct Recorder {
  std::mutex mutex;
  std::optional<ClStandinMessageBox::Message> last;
  bool showBoxes = true;
};

Recorder& TheRecorder() {
  static Recorder* const recorder = new Recorder();
  return *recorder;
}

}  // namespace

int ClStandinMessageBox::Show(HWND owner, const std::wstring& text, const std::wstring& caption, uint32_t style) {
  Recorder& recorder = TheRecorder();
  bool show = false;
  {
    std::lock_guard<std::mutex> lock(recorder.mutex);
    Message message;
    message.hasOwner = owner != nullptr;
    message.text = ClStandinText::WideToUtf8(text);
    message.caption = ClStandinText::WideToUtf8(caption);
    message.style = style;
    recorder.last = message;
    // Only the flag is read under the lock. The box is shown after the lock is released, so a box
    // waiting for a click does not block Last or SetShowBoxes.
    show = recorder.showBoxes;
  }
#ifdef _WIN32
  if (show) return MessageBoxW(owner, text.c_str(), caption.c_str(), style);
#else
  (void)show;
#endif
  // Reached on every call natively, and on Windows only when boxes are off.
  return kAnswerWhenSuppressed;
}

std::optional<ClStandinMessageBox::Message> ClStandinMessageBox::Last() {
  Recorder& recorder = TheRecorder();
  std::lock_guard<std::mutex> lock(recorder.mutex);
  return recorder.last;
}

void ClStandinMessageBox::ClearLast() {
  Recorder& recorder = TheRecorder();
  std::lock_guard<std::mutex> lock(recorder.mutex);
  recorder.last.reset();
}

void ClStandinMessageBox::SetShowBoxes(bool show) {
  Recorder& recorder = TheRecorder();
  std::lock_guard<std::mutex> lock(recorder.mutex);
  recorder.showBoxes = show;
}
