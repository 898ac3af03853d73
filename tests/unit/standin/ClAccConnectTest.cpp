/*
 * Drives ClAccConnect's link calls, DispMsg and the call trace through the model loaded from JSON.
 * The first test checks that link answers come from the "link" object and that the values given to
 * SetAppType and SetUseDataType are stored in the model. The second checks how the package name
 * token is replaced in message text. The third makes a whole sequence of calls across
 * ClAccConnect, the ClDataMgr set objects, ClRuleKamoku and ClSaveKessansho, and compares the
 * trace file line by line. All three rely on the StandinTest fixture's Load and on
 * ClStandinMessageBox::Last reporting the last message box shown.
 */
#include "platform/ClAccConnect.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ClStandinModel.h"
#include "StandinTestSupport.h"
#include "platform/ClDataMgr.h"
#include "platform/ClMsgMgr.h"
#include "platform/ClRuleKamoku.h"
#include "platform/ClSaveKessansho.h"
#include "platform/ClSetData.h"
#include "platform/ClSetShohizei.h"
#include "platform/StDATAINFO.h"
#include "platform/StFINDINFO.h"
#include "platform/StSHOHIZEIINFO.h"

namespace {

TEST_F(StandinTest, LinkAnswersAndStoredValuesComeFromTheData) {
  Load(u8R"({"link": {"initiate": 0, "expSysLink": 2}})");
  ClAccConnect* connect = ClAccConnect::Inst();
  EXPECT_EQ(connect->SetAppType(ClSysEnvMgr::AppType_Tride), 0);
  EXPECT_EQ(connect->SetUseDataType(1), 0);
  // AppType_Tride is stored as 3, the same number the trace below records as "SetAppType 3".
  EXPECT_EQ(ClStandinModel::Instance().AppType(), 3);
  EXPECT_EQ(ClStandinModel::Instance().UseDataType(), 1);
  EXPECT_EQ(connect->Initiate(), 0);
  EXPECT_EQ(connect->ExpSysLink(), 2);
  EXPECT_EQ(connect->LogOut(), 0);
  EXPECT_EQ(connect->Terminate(), 0);
  EXPECT_EQ(connect->Release(), 0);
  // After a reload the same connect object returns 5 from Initiate. The answer therefore comes
  // from the content loaded at the time of the call.
  Load(u8R"({"link": {"initiate": 5}})");
  EXPECT_EQ(connect->Initiate(), 5);
  // None of the calls above opens a message box.
  EXPECT_FALSE(ClStandinMessageBox::Last().has_value());
}

// The token is replaced wherever it starts a character, and only there.
TEST_F(StandinTest, DispMsgShowsTheTextWithThePackageName) {
  Load(u8R"({"packageName": "経理くん"})");
  const std::string text = "ES_APRPACKAGENAMEを終了してください。\n(ES_APRPACKAGENAME)";
  EXPECT_EQ(ClAccConnect::Inst()->DispMsg(nullptr, text.c_str(), "決算書", 0x30), 0);
  auto message = ClStandinMessageBox::Last();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->text, u8"経理くんを終了してください。\n(経理くん)");
  EXPECT_EQ(message->caption, u8"決算書");
  EXPECT_EQ(message->style, 0x30u);
  // A null owner window is recorded as hasOwner false.
  EXPECT_FALSE(message->hasOwner);

  // 0x83 0x45 is ウ: its second byte is 'E', which must not begin the token.
  const std::string hidden = std::string("\x83") + "ES_APRPACKAGENAME";
  ClAccConnect::Inst()->DispMsg(nullptr, hidden.c_str(), "", 0);
  // The expected text is the whole input converted from code page 932 unchanged, because no token
  // was found in it.
  EXPECT_EQ(ClStandinMessageBox::Last()->text, u8"ウS_APRPACKAGENAME");
}

TEST_F(StandinTest, TraceHasOneLinePerCallInCallOrder) {
  TempFolder folder;
  // Track gives the path of trace.txt inside the temporary folder. The folder is also passed to
  // LoadFromText, so the relative "trace" key names this same file.
  const std::string trace = folder.Track("trace.txt");
  ClStandinModel::Instance().LoadFromText(
      std::string(u8R"({"trace": "trace.txt", "currentUser": "u1", "users": [{"id": "u1", "selectNo2": 12}],
          "dataSets": [{"id": "D011", "number": 11}, {"id": "D012", "number": 12, "accounts": [{"code": 1}]},
                       {"id": "D013", "number": 13}]})"),
      folder.Path());
  ASSERT_TRUE(ClStandinModel::Instance().IsLoaded());

  ClAccConnect* connect = ClAccConnect::Inst();
  connect->m_pszTitle = "決算書";
  connect->SetAppType(ClSysEnvMgr::AppType_Tride);
  connect->SetUseDataType(1);
  connect->Initiate();
  int hostWindow = 0;
  // Any non-null pointer serves as the owner here, because the trace records only whether the
  // owner is null, as ownerWnd=nonzero below.
  connect->m_hOwnerWnd = reinterpret_cast<HWND>(&hostWindow);
  connect->ExpSysLink();
  // In the trace line, the caption's space becomes \s, the text's backslash is doubled while its
  // space is kept, and the token is replaced by the default package name.
  connect->DispMsg(connect->m_hOwnerWnd, "ES_APRPACKAGENAME\\ 2", "決算 書", 0x30);

  auto* setData = static_cast<ClSetData*>(ClDataMgr::Inst()->GetSetObject(kSetKindData, 1));
  int32_t cursor = 0;
  setData->GetDatCursor(&cursor);
  setData->ReadyDat(cursor, 0);
  StDATAINFO info{};
  // The empty loop walks until data set 12 is in info. Because 11 comes first, this takes two
  // WalkDat calls, and both are traced.
  while (setData->WalkDat(&info, cursor) == 0 && info.lDataNo != 12) {
  }
  setData->ReleaseDatCursor(cursor);
  auto* tax = static_cast<ClSetShohizei*>(ClDataMgr::Inst()->GetSetObject(kSetKindShohizei, 1));
  tax->SetCurDataID(info.szDataID);
  StSHOHIZEIINFO taxInfo{};
  tax->Get(&taxInfo);
  {
    // The unique_ptr lives only in this block, so the rule is deleted before the ClSaveKessansho
    // is made. The trace shows this as "delete ClRuleKamoku" before "new ClSaveKessansho".
    std::unique_ptr<ClRuleKamoku> rule(new (std::nothrow) ClRuleKamoku());
    rule->SetCurDataID(info.szDataID);
    StFINDINFO find{};
    // StFINDITEM is filled by position. Comparing with the trace's 17:4:2:1:1 and 17:6:2:12:0, the
    // trace shows item, comparison, value type, value and join in that order, and shows unused
    // items as 0:0:0:0:0.
    find.aItem[0] = StFINDITEM{kFindItemPeriod, {}, kCompareAtLeast, {}, kValueTypePeriod, {}, 1, {}, kJoinAnd, {}};
    find.aItem[1] = StFINDITEM{kFindItemPeriod, {}, kCompareAtMost, {}, kValueTypePeriod, {}, 12, {}, kJoinLast, {}};
    rule->MoveReady(1, 0, 0, &find, nullptr, 0);
    StKAMOKUSUMINFO sum{};
    rule->MoveNext(&sum);
    rule->MoveFinish();
  }
  std::unique_ptr<ClSaveKessansho> save(new (std::nothrow) ClSaveKessansho());
  unsigned char* buffer = nullptr;
  int32_t length = 0;
  save->GetDataType02(ClSaveKessansho::DataKind_NotesSettings, &buffer, &length);
  // Resetting here puts "delete ClSaveKessansho" ahead of "SetLastError" in the trace.
  save.reset();
  ClMsgMgr::SetLastError(0, nullptr, 0);
  connect->LogOut();
  connect->Terminate();
  connect->Release();
  // The singleton keeps these fields, so clearing them stops this test's title and owner from
  // reaching later tests.
  connect->m_hOwnerWnd = nullptr;
  connect->m_pszTitle = nullptr;

  // The trace holds one line per call, in call order. "GetSetObject 5 1" and "GetSetObject 4 1"
  // are the data-set and consumption tax kinds requested above, and both WalkDat calls appear.
  const std::vector<std::string> expected = {
      u8"SetAppType 3",
      u8"SetUseDataType 1",
      u8"Initiate title=決算書 ownerWnd=null",
      u8"ExpSysLink ownerWnd=nonzero",
      u8"DispMsg owner=nonzero style=0x30 caption=決算\\s書 text=Kivora\\\\ 2",
      u8"GetSetObject 5 1",
      u8"GetDatCursor",
      u8"ReadyDat 1 0",
      u8"WalkDat",
      u8"WalkDat",
      u8"ReleaseDatCursor 1",
      u8"GetSetObject 4 1",
      u8"SetCurDataID ClSetShohizei D012",
      u8"Get",
      u8"new ClRuleKamoku",
      u8"SetCurDataID ClRuleKamoku D012",
      u8"MoveReady base=1 bmn=0 disp=0 past=0 bumon=null find=17:4:2:1:1,17:6:2:12:0,0:0:0:0:0,0:0:0:0:0",
      u8"MoveNext",
      u8"MoveFinish",
      u8"delete ClRuleKamoku",
      u8"new ClSaveKessansho",
      u8"GetDataType02 100",
      u8"delete ClSaveKessansho",
      u8"SetLastError 0 0",
      u8"LogOut ownerWnd=nonzero",
      u8"Terminate",
      u8"Release",
  };
  EXPECT_EQ(ReadLines(trace), expected);
}

}  // namespace
