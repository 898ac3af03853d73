#include <gtest/gtest.h>

#include <string>

#include "ClStandinMessageBox.h"
#include "ClStandinModel.h"
#include "run/ClLibraryMessageBox.h"

namespace {

class LibraryMessageBoxTest : public ::testing::Test {
protected:
  void TearDown() override { ClStandinModel::Instance().Reset(); }
};

// The run's environment refusals reach the library's DispMsg with the program's caption and the
// warning style, and the library puts its package's name into the text.
TEST_F(LibraryMessageBoxTest, AWarningGoesToTheLibraryWithTheCaptionAndTheWarningStyle) {
  ClStandinModel::Instance().LoadFromText(u8R"({"packageName": "Kivora"})");
  ClStandinMessageBox::ClearLast();
  ClLibraryMessageBox().Warn(nullptr, "ES_APRPACKAGENAMEが正しくインストールされているか確認してください。");
  const auto message = ClStandinMessageBox::Last();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(u8"Kivoraが正しくインストールされているか確認してください。", message->text);
  EXPECT_EQ(u8"決算書", message->caption);
  EXPECT_EQ(0x30u, message->style);
  EXPECT_FALSE(message->hasOwner);
}

}  // namespace
