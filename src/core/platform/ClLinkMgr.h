#pragma once

class ClOptLink;

// The accounting libraries' link manager.
class ClLinkMgr {
public:
  static ClLinkMgr* Inst();
  ClOptLink* GetOptLink();
};
