#include "progress/ClProgressPacer.h"

#include <algorithm>

#include "progress/ClMonotonicClock.h"
#include "progress/ClProgressView.h"
#include "progress/ProgressCaption.h"

ClProgressPacer::ClProgressPacer(ClMonotonicClock& clock, ClProgressView& view) : m_clock(clock), m_view(view) {}

void ClProgressPacer::Init() {
  m_state.mainPos = 0;
  m_bPending = true;
  Show();
}

void ClProgressPacer::Step(int16_t nFrom, int16_t nTo) {
  if (nFrom > nTo) return;
  for (int i = nFrom; i <= nTo; ++i) {
    if (i % kCaptionEvery == 0) {
      m_state.caption = FormatProgressCaption(i / kCaptionEvery);
      m_bPending = true;
    }
    // The bar stops at its top; the last boundary values of a run step it no further.
    m_state.mainPos = std::min(m_state.mainPos + 1, kMainRange);
    m_bPending = true;
    CycleSub();
    RepaintPoint();
  }
  // A stepped range is a phase of the run: what it ends on is what stays up while the next
  // phase works, so it is shown now.
  ShowLatest();
}

void ClProgressPacer::CycleSub() {
  m_state.subSwept = true;
  m_state.subPos = 0;
  for (int i = 0; i < kSweepSteps; ++i) {
    m_state.subPos = std::min(m_state.subPos + 1, kSubRange);
    m_state.raise = true;
    m_bPending = true;
    RepaintPoint();
  }
}

void ClProgressPacer::ShowLatest() {
  if (m_bPending) Show();
}

void ClProgressPacer::RepaintPoint() {
  if (!m_bShownOnce) {
    if (m_bPending) Show();
    return;
  }
  const std::chrono::microseconds now = m_clock.Now();
  if (m_bPending && now - m_lastShown >= m_pause) {
    Show();
  } else if (now - m_lastAlive >= kAliveInterval) {
    // No picture is due (a slow display paces them far apart): the queue is looked at anyway.
    ShowAlive(now);
  }
}

void ClProgressPacer::ShowAlive(std::chrono::microseconds now) {
  m_view.ShowAlive();
  m_lastAlive = now;
}

void ClProgressPacer::Show() {
  const std::chrono::microseconds start = m_clock.Now();
  m_state.captionChanged = m_state.caption != m_strShownCaption;
  m_view.ShowProgress(m_state);
  m_strShownCaption = m_state.caption;
  m_state.captionChanged = false;
  m_state.raise = false;
  m_bPending = false;
  m_bShownOnce = true;
  m_lastShown = m_clock.Now();
  m_pause = std::max(kFrameInterval, (m_lastShown - start) * kWorkPerPicture);
  ShowAlive(m_lastShown);
}
