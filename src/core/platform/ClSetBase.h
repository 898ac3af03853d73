#pragma once
#include <cstdint>

class ClSetMgr;   // the data manager's set manager; opaque to the export
class ClOptLink;  // the link manager's option link; opaque to the export

// Base of the data manager's set objects. The objects belong to the data manager.
class ClSetBase {
public:
  virtual ~ClSetBase();
};
