// The framework's owners of handles: each gives its handle back exactly once, when the last
// owner goes, and a handle that moved on is no longer the old owner's.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>

#include "TestFolders.h"
#include "framework/ClDisabledWindow.h"
#include "framework/ClFileHandle.h"

namespace {

// A fresh file name in a folder of the test's own; no file of that name exists.
std::wstring FreshFile(const wchar_t* name) {
  const std::wstring folder = BinFolder() + L"\\framework-win";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring path = folder + L"\\" + name;
  DeleteFileW(path.c_str());
  return path;
}

// Whether another handle can open the file now: not while an unshared handle holds it.
bool CanOpenForReading(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

TEST(FileHandleTest, ANewUnsharedFileIsHeldByItsLastOwnerAndNeverReplaced) {
  const std::wstring path = FreshFile(L"owned.tmp");
  {
    ClFileHandle first = ClFileHandle::CreateNewUnshared(path);
    ASSERT_TRUE(first.IsValid());
    EXPECT_FALSE(CanOpenForReading(path)) << "no other handle while the owner holds it";

    const ClFileHandle again = ClFileHandle::CreateNewUnshared(path);
    EXPECT_FALSE(again.IsValid()) << "an existing file is never replaced";

    ClFileHandle second(std::move(first));
    EXPECT_FALSE(first.IsValid()) << "the handle moved on";
    EXPECT_TRUE(first.Close()) << "an owner without a handle has nothing to close";
    ASSERT_TRUE(second.IsValid());
    EXPECT_FALSE(CanOpenForReading(path)) << "the handle is still held, by its new owner";

    ClFileHandle third(INVALID_HANDLE_VALUE);
    third = std::move(second);
    EXPECT_FALSE(second.IsValid());
    EXPECT_FALSE(CanOpenForReading(path));
  }
  EXPECT_TRUE(CanOpenForReading(path)) << "the last owner closed the handle when it went";
  DeleteFileW(path.c_str());
}

TEST(FileHandleTest, AnExistingFileLeavesTheLastErrorThatSaysSo) {
  const std::wstring path = FreshFile(L"taken.tmp");
  { ClFileHandle made = ClFileHandle::CreateNewUnshared(path); }
  const ClFileHandle taken = ClFileHandle::CreateNewUnshared(path);
  const DWORD error = GetLastError();
  EXPECT_FALSE(taken.IsValid());
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_EXISTS), error);
  DeleteFileW(path.c_str());
}

TEST(DisabledWindowTest, TheWindowTakesNoInputWhileItIsHeldAndTakesItAgainAfter) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(IsWindowEnabled(window));
  {
    const ClDisabledWindow disabled(window);
    EXPECT_FALSE(IsWindowEnabled(window));
  }
  EXPECT_TRUE(IsWindowEnabled(window));
  DestroyWindow(window);
}

}  // namespace
