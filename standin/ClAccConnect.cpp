#include "platform/ClAccConnect.h"

#include <string>

#include "ClStandinMessageBox.h"
#include "ClStandinModel.h"
#include "ClStandinText.h"
#include "ClStandinTrace.h"
#include "StandinAnswer.h"
#include "text/Cp932Convert.h"

namespace {

// The token that the package name replaces in the texts shown through DispMsg.
constexpr const char* kPackageToken = "ES_APRPACKAGENAME";
// The broken-data warning: the program's own caption, the warning icon and an OK button.
constexpr uint32_t kWarningStyle = 0x30;
constexpr const char* kWarningCaption = "決算書";  // CP932, like every narrow text here

// The call with whether the link has an owner window (the host, once the handshake was read).
std::string LineWithOwner(const char* call) {
  return std::string(call) + " ownerWnd=" + ClStandinTrace::Presence(ClAccConnect::Inst()->m_hOwnerWnd);
}

// Tells the person running the program why the accounting data is not there.
void ShowLoadFailure(ClStandinModel& model) {
  const std::string text = u8"The accounting stand-in cannot use its data file.\n\nFile: " + model.SourcePath() +
                           u8"\nReason: " + model.FailureReason();
  ClStandinMessageBox::Show(ClAccConnect::Inst()->m_hOwnerWnd, ClStandinText::Utf8ToWide(text),
                            cp932::ToUtf16(kWarningCaption), kWarningStyle);
}

}  // namespace

ClAccConnect* ClAccConnect::Inst() {
  // Never destroyed: the program may still call in from its own static destructors.
  static ClAccConnect* const connect = new ClAccConnect();
  return connect;
}

int32_t ClAccConnect::SetAppType(ClSysEnvMgr::_AppType appType) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.SetAppType(static_cast<int32_t>(appType));
  model.Trace("SetAppType " + std::to_string(static_cast<int32_t>(appType)));
  return model.IsLoaded() ? standin::kAnswerOk : standin::kAnswerNotLoaded;
}

int32_t ClAccConnect::SetUseDataType(int32_t useDataType) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.SetUseDataType(useDataType);
  model.Trace("SetUseDataType " + std::to_string(useDataType));
  return model.IsLoaded() ? standin::kAnswerOk : standin::kAnswerNotLoaded;
}

int32_t ClAccConnect::Initiate() {
  ClStandinModel& model = ClStandinModel::Instance();
  const ClStandinContent* content = model.Content();
  if (content == nullptr) {
    ShowLoadFailure(model);
    return standin::kAnswerNotLoaded;
  }
  const std::string title = m_pszTitle == nullptr ? std::string("<null>") : ClStandinTrace::Cp932Word(m_pszTitle);
  model.Trace("Initiate title=" + title + " ownerWnd=" + ClStandinTrace::Presence(m_hOwnerWnd));
  return content->linkInitiate;
}

int32_t ClAccConnect::ExpSysLink() {
  ClStandinModel& model = ClStandinModel::Instance();
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return standin::kAnswerNotLoaded;
  model.Trace(LineWithOwner("ExpSysLink"));
  return content->linkExpSysLink;
}

int32_t ClAccConnect::DispMsg(HWND hOwner, const char* pszText, const char* pszCaption, uint32_t style) {
  ClStandinModel& model = ClStandinModel::Instance();
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return standin::kAnswerNotLoaded;
  const std::string text =
      ClStandinText::ReplaceToken(pszText == nullptr ? std::string() : std::string(pszText), kPackageToken,
                                  content->packageName);
  const std::string caption = pszCaption == nullptr ? std::string() : std::string(pszCaption);
  model.Trace(std::string("DispMsg owner=") + ClStandinTrace::Presence(hOwner) + " style=" +
              ClStandinTrace::Hex(style) + " caption=" + ClStandinTrace::Cp932Word(caption) +
              " text=" + ClStandinTrace::Text(cp932::ToUtf8(text)));
  ClStandinMessageBox::Show(hOwner, cp932::ToUtf16(text), cp932::ToUtf16(caption), style);
  return standin::kAnswerOk;
}

int32_t ClAccConnect::LogOut() {
  ClStandinModel::Instance().Trace(LineWithOwner("LogOut"));
  return standin::kAnswerOk;
}

int32_t ClAccConnect::Terminate() {
  ClStandinModel::Instance().Trace("Terminate");
  return standin::kAnswerOk;
}

int32_t ClAccConnect::Release() {
  ClStandinModel::Instance().Trace("Release");
  return standin::kAnswerOk;
}
