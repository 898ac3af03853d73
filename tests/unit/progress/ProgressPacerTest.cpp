// The progress dialog's pacing: the state follows every call of the run, the pictures come at
// most once per display frame and always at the end of a phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "progress/ClMonotonicClock.h"
#include "progress/ClProgressPacer.h"
#include "progress/ClProgressView.h"
#include "progress/ProgressCaption.h"
#include "progress/RunPhases.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr microseconds kFrame = ClProgressPacer::kFrameInterval;

// Time moves only when the test says so, or by a fixed tick at every reading.
class ManualClock : public ClMonotonicClock {
public:
  microseconds Now() override {
    const microseconds now = m_now;
    m_now += m_tick;
    return now;
  }
  void Advance(microseconds by) { m_now += by; }
  void SetTick(microseconds tick) { m_tick = tick; }
  microseconds Peek() const { return m_now; }

private:
  microseconds m_now{0};
  microseconds m_tick{0};
};

struct Shown {
  ProgressPicture picture;
  microseconds at;
};

// Records every picture with the time it was shown; a slow display can take time to show one.
class RecordingView : public ClProgressView {
public:
  explicit RecordingView(ManualClock& clock) : m_clock(clock) {}
  void ShowProgress(const ProgressPicture& picture) override {
    shown.push_back({picture, m_clock.Peek()});
    m_clock.Advance(showCost);
  }
  void ShowAlive() override { alive.push_back(m_clock.Peek()); }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const Shown& entry : shown) {
      if (entry.picture.captionChanged) captions.push_back(entry.picture.caption);
    }
    return captions;
  }
  std::vector<Shown> shown;
  std::vector<microseconds> alive;  // when the queue was looked at
  microseconds showCost{0};

private:
  ManualClock& m_clock;
};

// The calls a whole run makes, accounts sweeping between the aggregation's steps.
void DriveWholeRun(ClProgressPacer& pacer, int accounts) {
  for (const PhaseRange& range : kRunPhases) {
    pacer.Step(range.from, range.to);
    if (range.phase == EnRunPhase::RecordCountKnown) {
      for (int i = 0; i < accounts; ++i) pacer.CycleSub();
    }
  }
}

class ProgressPacerTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pacer.Init();
    m_view.shown.clear();
  }
  ManualClock m_clock;
  RecordingView m_view{m_clock};
  ClProgressPacer m_pacer{m_clock, m_view};
};

TEST_F(ProgressPacerTest, InitShowsTheEmptyMainBarAtOnce) {
  ManualClock clock;
  RecordingView view(clock);
  ClProgressPacer pacer(clock, view);
  pacer.Init();
  ASSERT_EQ(1u, view.shown.size());
  EXPECT_EQ(0, view.shown[0].picture.mainPos);
  EXPECT_FALSE(view.shown[0].picture.subSwept);
  EXPECT_FALSE(view.shown[0].picture.captionChanged);
}

TEST_F(ProgressPacerTest, ManyStepsInsideOneFrameShowOnceWithTheFinalState) {
  m_pacer.Step(0, 99);
  ASSERT_EQ(1u, m_view.shown.size());
  const ProgressPicture& picture = m_view.shown[0].picture;
  EXPECT_EQ(100, picture.mainPos);
  EXPECT_EQ(ClProgressPacer::kSubRange, picture.subPos) << "the last sweep ends full";
  EXPECT_TRUE(picture.subSwept);
  EXPECT_EQ(FormatProgressCaption(9), picture.caption);
  EXPECT_TRUE(picture.captionChanged);
  EXPECT_TRUE(picture.raise);

  // Sweeps alone end no phase: nothing reaches the window until a frame has passed.
  for (int i = 0; i < 1000; ++i) m_pacer.CycleSub();
  EXPECT_EQ(1u, m_view.shown.size());
}

TEST_F(ProgressPacerTest, StateKeepsEveryStepOfTheRun) {
  struct Case {
    int16_t from;
    int16_t to;
    int mainPos;
    std::string caption;
  };
  const Case cases[] = {
      {5, 9, 5, ""},                             // no multiple of ten: no caption
      {0, 0, 1, FormatProgressCaption(0)},       // one value: caption, one advance
      {9, 5, 0, ""},                             // backwards: nothing
      {990, 1000, 11, FormatProgressCaption(100)},
  };
  for (const Case& c : cases) {
    ManualClock clock;
    RecordingView view(clock);
    ClProgressPacer pacer(clock, view);
    pacer.Init();
    pacer.Step(c.from, c.to);
    EXPECT_EQ(c.mainPos, pacer.State().mainPos) << c.from << ".." << c.to;
    EXPECT_EQ(c.caption, pacer.State().caption) << c.from << ".." << c.to;
  }

  // A whole run steps the bar past its top; it stays there.
  DriveWholeRun(m_pacer, 3);
  EXPECT_EQ(ClProgressPacer::kMainRange, m_pacer.State().mainPos);
  EXPECT_EQ(FormatProgressCaption(100), m_pacer.State().caption);
  ASSERT_FALSE(m_view.shown.empty());
  EXPECT_EQ(ClProgressPacer::kMainRange, m_view.shown.back().picture.mainPos) << "the last picture is the full bar";
}

// The phases cover the main bar from empty to full, each starting where the one before ends;
// the shared boundaries are the steps beyond the top that the bar absorbs.
TEST(RunPhasesTest, ThePhasesFillTheMainBarOnce) {
  ASSERT_NE(0u, std::size(kRunPhases));
  EXPECT_EQ(0, kRunPhases[0].from);
  EXPECT_EQ(ClProgressPacer::kMainRange, std::end(kRunPhases)[-1].to);
  int steps = 0;
  for (std::size_t i = 0; i < std::size(kRunPhases); ++i) {
    EXPECT_EQ(static_cast<EnRunPhase>(i), kRunPhases[i].phase);
    EXPECT_LT(kRunPhases[i].from, kRunPhases[i].to);
    if (i > 0) {
      EXPECT_EQ(kRunPhases[i - 1].to, kRunPhases[i].from) << "phase " << i;
    }
    steps += kRunPhases[i].to - kRunPhases[i].from + 1;
  }
  const int sharedBoundaries = static_cast<int>(std::size(kRunPhases)) - 1;
  EXPECT_EQ(ClProgressPacer::kMainRange + 1 + sharedBoundaries, steps);
}

TEST_F(ProgressPacerTest, SweepsSpreadOverFramesShowOncePerFrame) {
  struct Case {
    milliseconds perSweep;  // work done between two sweeps
    int sweeps;
  };
  const Case cases[] = {
      {milliseconds(4), 100},
      {milliseconds(1), 50},
      {milliseconds(17), 10},
  };
  for (const Case& c : cases) {
    ManualClock clock;
    RecordingView view(clock);
    ClProgressPacer pacer(clock, view);
    pacer.Init();
    for (int i = 0; i < c.sweeps; ++i) {
      clock.Advance(c.perSweep);
      pacer.CycleSub();
    }
    ASSERT_FALSE(view.shown.empty()) << c.perSweep.count();
    for (std::size_t i = 1; i < view.shown.size(); ++i) {
      EXPECT_GE(view.shown[i].at - view.shown[i - 1].at, kFrame) << "picture " << i;
    }
    // Sweeps come every perSweep; a picture waits for the first sweep a frame after the last one.
    const long long sweepsPerPicture = (kFrame + c.perSweep - microseconds(1)) / c.perSweep;
    EXPECT_EQ(c.sweeps / sweepsPerPicture, static_cast<long long>(view.shown.size()) - 1)
        << "every " << c.perSweep.count() << " ms";
    EXPECT_EQ(1, view.shown.back().picture.subPos) << "a picture comes at the first advance of its sweep";
  }
}

TEST_F(ProgressPacerTest, ASlowDisplayStillLeavesTheWorkMostOfTheTime) {
  // Each picture takes longer than a frame to show; the work gets several times that in between.
  ManualClock clock;
  RecordingView view(clock);
  view.showCost = milliseconds(30);
  ClProgressPacer pacer(clock, view);
  pacer.Init();
  constexpr int kSweeps = 1000;
  for (int i = 0; i < kSweeps; ++i) {
    clock.Advance(milliseconds(1));
    pacer.CycleSub();
  }
  ASSERT_GT(view.shown.size(), 2u);
  for (std::size_t i = 1; i < view.shown.size(); ++i) {
    const microseconds previousEnd = view.shown[i - 1].at + view.showCost;
    EXPECT_GE(view.shown[i].at - previousEnd, view.showCost * ClProgressPacer::kWorkPerPicture) << "picture " << i;
  }
  const microseconds painting = view.showCost * static_cast<int>(view.shown.size());
  // One picture of slack: the run may end just after one.
  EXPECT_LE(painting * (ClProgressPacer::kWorkPerPicture + 1),
            clock.Peek() + view.showCost * (ClProgressPacer::kWorkPerPicture + 1))
      << "painting takes at most its share of the run";
}

TEST_F(ProgressPacerTest, TheEndOfAPhaseAlwaysShowsTheLatestState) {
  // A stepped range ends a phase even when no frame has passed.
  m_pacer.Step(300, 400);
  ASSERT_EQ(1u, m_view.shown.size());
  EXPECT_EQ(101, m_view.shown.back().picture.mainPos);

  // Sweeps inside the frame wait; the dialog closing or a message box shows them.
  m_pacer.CycleSub();
  EXPECT_EQ(1u, m_view.shown.size());
  m_pacer.ShowLatest();
  ASSERT_EQ(2u, m_view.shown.size());
  EXPECT_EQ(ClProgressPacer::kSubRange, m_view.shown.back().picture.subPos);
  EXPECT_TRUE(m_view.shown.back().picture.raise);
  EXPECT_FALSE(m_view.shown.back().picture.captionChanged) << "the caption was already up";

  // Nothing new: the window already shows it.
  m_pacer.ShowLatest();
  EXPECT_EQ(2u, m_view.shown.size());

  // A backward range is no phase: not even a repaint.
  m_pacer.Step(9, 5);
  EXPECT_EQ(2u, m_view.shown.size());

  // A phase that ends right after a paced picture still shows its last state.
  m_clock.Advance(kFrame);
  m_pacer.Step(401, 410);
  ASSERT_EQ(4u, m_view.shown.size()) << "one picture for the frame, one for the phase's end";
  EXPECT_EQ(102, m_view.shown[2].picture.mainPos);
  EXPECT_EQ(111, m_view.shown[3].picture.mainPos);
  EXPECT_EQ(FormatProgressCaption(41), m_view.shown[3].picture.caption);
}

TEST_F(ProgressPacerTest, CaptionsComeOutInOrder) {
  // Time passes at every moment the dialog would repaint: every caption stays up for more than a
  // frame and is shown, once, in order.
  m_clock.SetTick(milliseconds(1));
  DriveWholeRun(m_pacer, 20);
  std::vector<std::string> everyPercent;
  for (int percent = 0; percent <= 100; ++percent) everyPercent.push_back(FormatProgressCaption(percent));
  EXPECT_EQ(everyPercent, m_view.Captions());

  // With no time passing only the phases' ends are shown: the captions the unpaced dialog
  // leaves up at each boundary, still in order.
  ManualClock stopped;
  RecordingView view(stopped);
  ClProgressPacer pacer(stopped, view);
  pacer.Init();
  DriveWholeRun(pacer, 20);
  const std::vector<std::string> boundaries = {
      FormatProgressCaption(10), FormatProgressCaption(30), FormatProgressCaption(40), FormatProgressCaption(50),
      FormatProgressCaption(60), FormatProgressCaption(70), FormatProgressCaption(100)};
  EXPECT_EQ(boundaries, view.Captions());
}

}  // namespace

// The run dispatches nothing while it works, so the queue must be looked at often enough that
// the system never counts the program as hung (5 s), on a fast display and on one so slow that
// pictures come seconds apart; and rarely enough that looking costs nothing against the work.
TEST_F(ProgressPacerTest, TheQueueIsLookedAtThroughoutALongRun) {
  struct Case {
    microseconds showCost;  // what one picture takes
    microseconds perSweep;  // work between two sweeps (one account)
  };
  const Case cases[] = {
      {microseconds(0), milliseconds(100)},   // a slow library, a fast display
      {microseconds(500), microseconds(50)},  // many quick accounts
      {milliseconds(2000), milliseconds(10)}, // a display that takes seconds per picture
  };
  for (const Case& c : cases) {
    ManualClock clock;
    RecordingView view(clock);
    view.showCost = c.showCost;
    ClProgressPacer pacer(clock, view);
    pacer.Init();
    const microseconds runLength = std::chrono::seconds(30);
    while (clock.Peek() < runLength) {
      clock.Advance(c.perSweep);
      pacer.CycleSub();
    }
    ASSERT_FALSE(view.alive.empty());
    microseconds last{0};
    microseconds longestGap{0};
    for (const microseconds at : view.alive) {
      longestGap = std::max(longestGap, at - last);
      last = at;
    }
    // A look waits at most for the next repaint point after the interval (and a picture that
    // was being shown).
    EXPECT_LE(longestGap, ClProgressPacer::kAliveInterval + c.perSweep + c.showCost)
        << "picture " << c.showCost.count() << " us, sweep " << c.perSweep.count() << " us";
    const long long intervals = runLength / ClProgressPacer::kAliveInterval;
    EXPECT_LE(static_cast<long long>(view.alive.size()), static_cast<long long>(view.shown.size()) + intervals + 1)
        << "one look per picture, and one per interval without a picture";
  }
}

// A display so slow that a picture takes 3 s, and library calls of 3 s between the run's repaint
// points: each alone stays inside the 5 s after which the system counts the program as not
// responding, so a picture and the work after it must not add up to that without a look.
TEST_F(ProgressPacerTest, ASlowPictureAndTheWorkAfterItNeverAddUpToAHang) {
  constexpr std::chrono::seconds kNotResponding{5};
  ManualClock clock;
  RecordingView view(clock);
  view.showCost = std::chrono::seconds(3);
  ClProgressPacer pacer(clock, view);
  pacer.Init();
  for (int phase = 0; phase < 10; ++phase) {
    clock.Advance(std::chrono::seconds(3));
    pacer.Step(static_cast<int16_t>(phase * 10), static_cast<int16_t>(phase * 10 + 9));  // ends with a picture
    clock.Advance(std::chrono::seconds(3));
    pacer.CycleSub();
  }
  ASSERT_GT(view.shown.size(), 10u);
  microseconds last{0};  // the dialog answered until the run began
  for (const microseconds at : view.alive) {
    EXPECT_LT(at - last, kNotResponding) << "a look at " << at.count() << " us";
    last = at;
  }
  EXPECT_LT(clock.Peek() - last, kNotResponding) << "the run's end";
}
