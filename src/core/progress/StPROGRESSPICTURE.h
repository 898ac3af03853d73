#pragma once
#include <string>

// What the progress dialog shows at one moment: the bars' positions and the caption, with what
// changed since the picture before.
struct StPROGRESSPICTURE {
  int nMainPos = 0;              // main bar, per mille of the whole run
  bool bSubSwept = false;        // the sub bar has had its sweep range set at least once
  int nSubPos = 0;               // sub bar, 0 to its range
  std::string strCaption;        // the last caption set; empty while none was
  bool bCaptionChanged = false;  // the caption differs from the one last shown
  bool bRaise = false;           // the sub bar moved: bring the dialog to the top and the foreground
};
