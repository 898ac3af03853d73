#include "app/ClLibrarySession.h"

#include "platform/ClAccConnect.h"

namespace {

// The link works on the data set the user has selected in the accounting application.
constexpr int32_t kUseDataTypeSelected = 1;
constexpr int32_t kInitiated = 0;

}  // namespace

ClLibrarySession::ClLibrarySession(const char* title, ClSysEnvMgr::_AppType appType) : m_link(ClAccConnect::Inst()) {
  m_link->m_pszTitle = title;
  m_link->SetAppType(appType);
  m_link->SetUseDataType(kUseDataTypeSelected);
  m_connected = m_link->Initiate() == kInitiated;
}

ClLibrarySession::~ClLibrarySession() {
  m_link->LogOut();
  m_link->Terminate();
  m_link->Release();
}

void ClLibrarySession::SetOwnerWindow(HWND hOwner) { m_link->m_hOwnerWnd = hOwner; }

int32_t ClLibrarySession::Link() { return m_link->ExpSysLink(); }
