/*
 * Checks the objects that ClDataMgr hands out against the loaded model. The areas covered are the
 * ClSetData cursor walk over data sets, the byte layout of the selected data set's StDATAINFO, the
 * cutting of overlong texts, ClSysUser's current user and selection numbers, ClSetShohizei's tax
 * record, ClFileMgr's folder paths, and whether GetSetObject returns one object per kind. SetData
 * fetches the data-set object again on each use. Bytes turns a range of a record into a string, so
 * whole records can be compared byte for byte, padding included.
 */
#include "platform/ClSetData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClStandinModel.h"
#include "StandinAnswer.h"
#include "StandinTestSupport.h"
#include "platform/ClDataMgr.h"
#include "platform/ClFileMgr.h"
#include "platform/ClSetShohizei.h"
#include "platform/ClSysUser.h"
#include "platform/StDATAINFO.h"
#include "platform/StSHOHIZEIINFO.h"

namespace {

ClSetData* SetData() { return static_cast<ClSetData*>(ClDataMgr::Inst()->GetSetObject(kSetKindData, 1)); }

std::string Bytes(const void* record, std::size_t offset, std::size_t length) {
  return std::string(static_cast<const char*>(record) + offset, length);
}

TEST_F(StandinTest, WalkDeliversDataSetsInOrderAndCountsTheCalls) {
  Load(kTwoDataSets);
  int32_t cursor = 0;
  ASSERT_EQ(SetData()->GetDatCursor(&cursor), 0);
  ASSERT_EQ(SetData()->ReadyDat(cursor, 0), 0);
  StDATAINFO info;
  // The 0xAB fill shows below that the record keeps its last values when the walk runs past its
  // end.
  std::memset(&info, 0xAB, sizeof(info));
  ASSERT_EQ(SetData()->WalkDat(&info, cursor), 0);
  EXPECT_STREQ(info.szDataID, "D011");
  EXPECT_EQ(info.lDataNo, 11);
  ASSERT_EQ(SetData()->WalkDat(&info, cursor), 0);
  EXPECT_EQ(info.lDataNo, 12);
  // This third call finds no data set after 12 and fails.
  EXPECT_NE(SetData()->WalkDat(&info, cursor), 0);
  EXPECT_EQ(info.lDataNo, 12) << "the end leaves the record";
  // Every call is counted, including the one that failed.
  EXPECT_EQ(ClStandinModel::Instance().WalkDatCalls(), 3);

  // ReadyDat starts the walk over; a released cursor walks no more.
  ASSERT_EQ(SetData()->ReadyDat(cursor, 0), 0);
  ASSERT_EQ(SetData()->WalkDat(&info, cursor), 0);
  EXPECT_EQ(info.lDataNo, 11);
  EXPECT_EQ(SetData()->ReleaseDatCursor(cursor), 0);
  EXPECT_NE(SetData()->WalkDat(&info, cursor), 0);
  // The count of 5 is three earlier calls plus one after ReadyDat and one after release, so the
  // refused call after release is counted too.
  EXPECT_EQ(ClStandinModel::Instance().WalkDatCalls(), 5);
}

TEST_F(StandinTest, DataSetRecordHasEveryFieldAtItsOffset) {
  Load(kTwoDataSets);
  StDATAINFO info;
  std::memset(&info, 0xAB, sizeof(info));
  // GetSelectedInfo gives the data set picked by the current user's selectNo2, which is 12 (D012)
  // in kTwoDataSets.
  ASSERT_EQ(SetData()->GetSelectedInfo(&info), 0);

  StDATAINFO expected;
  // The expected record starts all zero and is filled by offset, so every byte not set below must
  // also be zero in the real record.
  std::memset(&expected, 0, sizeof(expected));
  std::memcpy(reinterpret_cast<char*>(&expected) + 0, "D012", 4);
  const int32_t number = 12, start = 20240401, end = 20250331, one = 1;
  const int16_t introMonth = kIntroMonthPastResults;
  std::memcpy(reinterpret_cast<char*>(&expected) + 16, &number, 4);
  // 表計算株式会社 in code page 932; 表 ends in 0x5C.
  const char company[] = "\x95\x5C\x8C\x76\x8E\x5A\x8A\x94\x8E\xAE\x89\xEF\x8E\xD0";
  std::memcpy(reinterpret_cast<char*>(&expected) + 24, company, sizeof(company) - 1);
  std::memcpy(reinterpret_cast<char*>(&expected) + 284, &start, 4);
  std::memcpy(reinterpret_cast<char*>(&expected) + 288, &end, 4);
  std::memcpy(reinterpret_cast<char*>(&expected) + 300, &one, 4);
  std::memcpy(reinterpret_cast<char*>(&expected) + 304, &one, 4);
  std::memcpy(reinterpret_cast<char*>(&expected) + 326, &introMonth, 2);
  reinterpret_cast<char*>(&expected)[876] = 1;
  EXPECT_EQ(Bytes(&info, 0, sizeof(info)), Bytes(&expected, 0, sizeof(expected)));
}

// Texts longer than their field are cut before a character that would not fit whole.
TEST_F(StandinTest, OverlongTextsAreCutAtACharacterBoundary) {
  std::string company;
  for (int i = 0; i < 130; ++i) company += u8"表";  // 260 bytes in code page 932
  const std::string longUser = std::string(63, 'u') + u8"表";
  Load(u8R"({"currentUser": ")" + longUser + u8R"(", "users": [{"id": ")" + longUser +
       u8R"(", "selectNo2": 1}],
             "dataSets": [{"id": "ABCDEFGHIJKLMN表", "number": 1, "company": ")" + company + u8R"("}]})");
  StDATAINFO info;
  std::memset(&info, 0xAB, sizeof(info));
  ASSERT_EQ(SetData()->GetSelectedInfo(&info), 0);
  // The company field runs from offset 24 to 284, which is 260 bytes. 129 whole characters take
  // 258 bytes; a 130th would leave no room for the terminator, so it is dropped and two zero bytes
  // end the field.
  EXPECT_EQ(std::strlen(info.szCompanyName), 258u);
  EXPECT_EQ(Bytes(&info, 24 + 256, 4), std::string("\x95\x5C\0\0", 4));
  // The 16-byte ID field holds the 14 ASCII characters. The two-byte character after them would
  // leave no room for the terminator, so it is dropped whole.
  EXPECT_STREQ(info.szDataID, "ABCDEFGHIJKLMN");

  char user[ClSysUser::kUserIdBytes];
  std::memset(user, 0xAB, sizeof(user));
  ClSysUser* sysUser = ClDataMgr::Inst()->GetSysUserObject();
  ASSERT_EQ(sysUser->GetCurUserID(user), 0);
  // The double-byte character after the 63 'u' characters does not fit whole, so it is dropped and
  // the ID is left at 63 bytes.
  EXPECT_EQ(std::string(user), std::string(63, 'u'));
  // The cut identifier is the one the user is known by.
  int32_t no1 = -1, no2 = -1;
  EXPECT_EQ(sysUser->GetSelectedNo(user, &no1, &no2), 0);
  EXPECT_EQ(no2, 1);
}

TEST_F(StandinTest, UserSelectionAndConsumptionTaxFollowTheData) {
  Load(kTwoDataSets);
  ClSysUser* sysUser = ClDataMgr::Inst()->GetSysUserObject();
  char user[ClSysUser::kUserIdBytes] = {};
  ASSERT_EQ(sysUser->GetCurUserID(user), 0);
  EXPECT_STREQ(user, "u1");
  int32_t no1 = -1, no2 = -1;
  ASSERT_EQ(sysUser->GetSelectedNo(user, &no1, &no2), 0);
  EXPECT_EQ(no1, 3);
  EXPECT_EQ(no2, 12);
  no1 = no2 = -1;
  // An unknown user is refused, and both outputs keep their -1.
  EXPECT_NE(sysUser->GetSelectedNo("nobody", &no1, &no2), 0);
  EXPECT_EQ(no1, -1);
  EXPECT_EQ(no2, -1);

  auto* tax = static_cast<ClSetShohizei*>(ClDataMgr::Inst()->GetSetObject(kSetKindShohizei, 1));
  ASSERT_NE(tax, nullptr);
  // The tax object is pointed at a data set with SetCurDataID before each Get.
  EXPECT_EQ(tax->AttachSetMgr(ClDataMgr::Inst()->GetSetMgr()), 0);
  StSHOHIZEIINFO record;
  std::memset(&record, 0xAB, sizeof(record));
  tax->SetCurDataID("D012");
  ASSERT_EQ(tax->Get(&record), 0);
  // All 12 bytes of the record are zero except one byte set to 1, which comes from D012's tax
  // flag.
  EXPECT_EQ(Bytes(&record, 0, sizeof(record)), std::string("\0\0\0\0\0\x01\0\0\0\0\0\0", 12));
  std::memset(&record, 0xAB, sizeof(record));
  tax->SetCurDataID("D011");  // readable: false
  EXPECT_NE(tax->Get(&record), 0);
  tax->SetCurDataID("D999");
  EXPECT_NE(tax->Get(&record), 0);
  // Both refused reads leave the 0xAB fill in place.
  EXPECT_EQ(record.cTaxFlag, 0xAB);
}

TEST_F(StandinTest, AppFoldersEndInOneSeparator) {
  Load(kTwoDataSets);
  // The output folder comes back ending in exactly one backslash.
  EXPECT_EQ(ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FolderType_Output), "C:\\out\\");
  // 表 ends in the byte of a backslash; it is no separator, so one is appended.
  EXPECT_EQ(ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FolderType_Settings), "C:\\データ表\\");
  // An unknown folder kind gives an empty path.
  EXPECT_EQ(ClFileMgr::Inst()->GetAppFolderPath(7), "");
  Load(u8R"({"folders": {"output": ""}})");
  // An empty folder stays empty, with no separator added, and a folder the content does not name
  // is empty too.
  EXPECT_EQ(ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FolderType_Output), "");
  EXPECT_EQ(ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FolderType_Settings), "");
}

TEST_F(StandinTest, DataManagerHandsOutItsOwnObjects) {
  Load(kTwoDataSets);
  ClDataMgr* dataMgr = ClDataMgr::Inst();
  EXPECT_NE(dynamic_cast<ClSetData*>(dataMgr->GetSetObject(kSetKindData, 1)), nullptr);
  EXPECT_NE(dynamic_cast<ClSetShohizei*>(dataMgr->GetSetObject(kSetKindShohizei, 1)), nullptr);
  // Each kind is one object kept by the manager, so repeated calls return the same pointer.
  EXPECT_EQ(dataMgr->GetSetObject(kSetKindData, 1), dataMgr->GetSetObject(kSetKindData, 1));
  // An unknown kind gives null.
  EXPECT_EQ(dataMgr->GetSetObject(99, 1), nullptr);
  EXPECT_NE(dataMgr->GetSetMgr(), nullptr);
  EXPECT_NE(dataMgr->GetSysUserObject(), nullptr);
}

}  // namespace
