#pragma once
#include <string>

#include "platform/WindowHandle.h"

class ClFileSystem;
class ClMessageBox;

// Where the checks speak to the user: the conditions dialog's message boxes, owned by its window.
struct PathMessages {
  ClMessageBox& box;
  HWND hOwner;
};

// What the conditions dialog does once the output path has been checked.
enum class EnPathVerdict {
  Accepted,   // end the dialog: the conditions are accepted
  FocusPath,  // put the focus back on the output path
  Browse,     // no path at all: open the save-file dialog
};

// The checks of the output path, in their fixed order, with their messages. A missing folder
// is created after a question; an existing file is only overwritten after a second question,
// which a path fixed by the host skips.
EnPathVerdict CheckOutputPath(const std::string& path, bool pathFixed, ClFileSystem& fileSystem,
                              const PathMessages& messages);
