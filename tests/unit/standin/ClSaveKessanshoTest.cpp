/*
 * Tests ClSaveKessansho::GetDataType02. It gives a data set's saved text of one kind as a
 * zero-terminated buffer, which the caller frees with ClStandinMemory::FreeText. The first test
 * goes through each kind for D012 and checks whether the text is present, its length and its
 * terminator. The second shows that another data set's texts are refused, and so is a null buffer
 * pointer.
 */
#include "platform/ClSaveKessansho.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "ClStandinMemory.h"
#include "StandinTestSupport.h"
#include "platform/ClDataMgr.h"
#include "platform/ClLinkMgr.h"

namespace {

struct SavedText {
  int16_t kind;
  bool present;
  std::string text;  // code page 932
};

TEST_F(StandinTest, SavedTextsComeAsZeroTerminatedCopies) {
  Load(kTwoDataSets);
  const SavedText cases[] = {
      {ClSaveKessansho::DataKind_Statement, true, "貸借対照表"},
      {ClSaveKessansho::DataKind_NotesSettings, false, ""},
      {ClSaveKessansho::DataKind_NotesText, true, ""},
      {7, false, ""},
  };
  for (const SavedText& c : cases) {
    std::unique_ptr<ClSaveKessansho> save(new (std::nothrow) ClSaveKessansho());
    ASSERT_TRUE(save);
    save->AttachSetMgr(ClDataMgr::Inst()->GetSetMgr());
    save->SetCurDataID("D012");
    save->AttachOptLink(ClLinkMgr::Inst()->GetOptLink());
    unsigned char* buffer = reinterpret_cast<unsigned char*>(&buffer);  // not null before the call
    int32_t length = -1;
    const int32_t answer = save->GetDataType02(c.kind, &buffer, &length);
    if (!c.present) {
      EXPECT_NE(answer, 0) << c.kind;
      // A refused call sets the caller's pointer to null rather than leaving its earlier non-null
      // value.
      EXPECT_EQ(buffer, nullptr) << c.kind;
      continue;
    }
    ASSERT_EQ(answer, 0) << c.kind;
    ASSERT_NE(buffer, nullptr);
    // An empty text that is present, such as NotesText, still gives a buffer: its length is 0 and
    // it holds one zero byte.
    EXPECT_EQ(length, static_cast<int32_t>(c.text.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), c.text.size() + 1),
              c.text + std::string(1, '\0'));
    // Every buffer from a successful call is released with ClStandinMemory::FreeText.
    ClStandinMemory::FreeText(buffer);
  }
}

TEST_F(StandinTest, SavedTextsOfAnotherDataSetAreNotThere) {
  Load(kTwoDataSets);
  std::unique_ptr<ClSaveKessansho> save(new (std::nothrow) ClSaveKessansho());
  save->SetCurDataID("D011");
  unsigned char* buffer = nullptr;
  int32_t length = 0;
  EXPECT_NE(save->GetDataType02(ClSaveKessansho::DataKind_Statement, &buffer, &length), 0);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_NE(save->GetDataType02(ClSaveKessansho::DataKind_Statement, nullptr, &length), 0);
}

}  // namespace
