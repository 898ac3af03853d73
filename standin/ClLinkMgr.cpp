/*
 * Serves one never-freed link manager and its single option link, tracing each GetOptLink call.
 */
#include "platform/ClLinkMgr.h"

#include "ClOptLink.h"
#include "ClStandinModel.h"

ClLinkMgr* ClLinkMgr::Inst() {
  static ClLinkMgr* const linkMgr = new ClLinkMgr();
  return linkMgr;
}

ClOptLink* ClLinkMgr::GetOptLink() {
  static ClOptLink* const optLink = new ClOptLink();
  ClStandinModel::Instance().Trace("GetOptLink");
  return optLink;
}
