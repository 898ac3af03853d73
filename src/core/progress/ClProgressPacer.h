#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "progress/ProgressPicture.h"

class ClMonotonicClock;
class ClProgressView;

// The progress dialog's state, moved exactly as the run drives it: every main-bar step, every
// sub-bar sweep with its advances, every caption at each tenth per-mille value. Only what reaches
// the window is paced: at a moment where the dialog would repaint, the latest state is shown when
// a display frame (on a slow display, a multiple of the last picture's cost) has passed since the
// last picture. The end of a phase (a stepped range, the dialog closing, a message box over it)
// shows the latest state at once, so what stays on screen is what the unpaced dialog leaves there.
// The run dispatches nothing while it works; with every picture, and at a repaint point when no
// picture was due for a while, the view looks at the message queue, so that the system never
// counts the program as not responding (after 5 s without a look).
class ClProgressPacer {
public:
  // About one frame of a 60 Hz display: nobody sees more pictures than that.
  static constexpr std::chrono::microseconds kFrameInterval{16667};
  // A display that takes long to show a picture (a remote or virtual X server) still leaves the
  // work this many times as long as the picture took before the next one.
  static constexpr int kWorkPerPicture = 4;
  static constexpr int kMainRange = 1000;
  static constexpr int kSubRange = 5;
  // One sweep advances the sub bar once more than its range, so it ends full.
  static constexpr int kSweepSteps = kSubRange + 1;
  // The caption (a whole percentage) is rewritten at every tenth per-mille value.
  static constexpr int kCaptionEvery = 10;
  // The longest the work goes on at repaint points without a look at the message queue: well
  // inside the 5 s after which the system counts a program as not responding, and rare enough
  // to cost nothing against the work.
  static constexpr std::chrono::milliseconds kAliveInterval{250};

  ClProgressPacer(ClMonotonicClock& clock, ClProgressView& view);

  // The main bar back at 0, shown at once.
  void Init();
  // Every per-mille value from nFrom to nTo, both included: the caption at each multiple of 10,
  // one main-bar advance and one sweep per value. Nothing at all when nFrom > nTo.
  void Step(int16_t nFrom, int16_t nTo);
  // One full sweep of the sub bar.
  void CycleSub();
  // Shows the latest state now if the window does not show it yet.
  void ShowLatest();

  const ProgressPicture& State() const { return m_state; }

private:
  // A moment where the unpaced dialog repaints.
  void RepaintPoint();
  void Show();
  void ShowAlive(std::chrono::microseconds now);

  ClMonotonicClock& m_clock;
  ClProgressView& m_view;
  ProgressPicture m_state;
  std::string m_strShownCaption;
  bool m_bPending = false;
  bool m_bShownOnce = false;
  std::chrono::microseconds m_lastShown{0};  // when the last picture was done
  std::chrono::microseconds m_pause{0};      // how long the work goes on before the next one
  std::chrono::microseconds m_lastAlive{0};  // when the view last looked at the queue
};
