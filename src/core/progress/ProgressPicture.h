#pragma once
#include <string>

// What the progress dialog shows at one moment: the bars' positions and the caption, with what
// changed since the picture before.
struct ProgressPicture {
  int mainPos = 0;              // main bar, per mille of the whole run
  bool subSwept = false;        // the sub bar has had its sweep range set at least once
  int subPos = 0;               // sub bar, 0 to its range
  std::string caption;          // the last caption set; empty while none was
  bool captionChanged = false;  // the caption differs from the one last shown
  bool raise = false;           // the sub bar moved: bring the dialog to the top and the foreground
};
