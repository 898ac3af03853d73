#include "app/ClLibrarySession.h"

#include "platform/ClAccConnect.h"
#include "trace/ClRunTrace.h"

namespace {

// The link works on the data set the user has selected in the accounting application.
constexpr int32_t kUseDataTypeSelected = 1;
constexpr int32_t kInitiated = 0;

}  // namespace

ClLibrarySession::ClLibrarySession(const char* title, ClSysEnvMgr::_AppType appType) : m_link(ClAccConnect::Inst()) {
  m_link->m_pszTitle = title;
  // The settings' answers are not examined: Initiate's answer says whether the link works.
  m_link->SetAppType(appType);
  m_link->SetUseDataType(kUseDataTypeSelected);
  const int32_t initiated = m_link->Initiate();
  m_connected = initiated == kInitiated;
  if (!m_connected) ClRunTrace::Failure(EnTraceStep::kNotConnected, TraceCause::LibraryAnswer(initiated), "");
}

ClLibrarySession::~ClLibrarySession() {
  // Not examined: the program is ending and has nothing to do about a refused disconnect.
  m_link->LogOut();
  m_link->Terminate();
  m_link->Release();
}

void ClLibrarySession::SetOwnerWindow(HWND hOwner) { m_link->m_hOwnerWnd = hOwner; }

int32_t ClLibrarySession::Link() {
  const int32_t linked = m_link->ExpSysLink();
  // The user's decline (1) is traced too: it ends the run as a cancel the user may not recall.
  if (linked != 0) ClRunTrace::Failure(EnTraceStep::kLinkNotMade, TraceCause::LibraryAnswer(linked), "");
  return linked;
}
