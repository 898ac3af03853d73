#include "conditions/OutputPathCheck.h"

#include "conditions/ClFileSystem.h"
#include "conditions/ClPathPrompter.h"
#include "conditions/PathOperations.h"

namespace {

constexpr char kNoPathMessage[] = "データ出力先が指定されていません。\n\n出力先を指定してください。";
constexpr char kInvalidCharsMessage[] = "データの出力先に不正な文字が含まれています。\n\n出力先を再入力してください。";
constexpr char kInvalidDriveMessage[] = "ドライブ名が有効でありません。\n\n有効なドライブを指定してください。";
constexpr char kNoFileNameMessage[] = "ファイル名が指定されていません。";
constexpr char kCreateFolderQuestion[] = "指定されたフォルダは存在しません。\n\n作成してもよろしいですか？";
constexpr char kCreateFolderFailedMessage[] = "フォルダの作成に失敗しました。\n\n出力先を再入力してください。";
constexpr char kOverwriteQuestion[] = "同名のファイルが存在します。\n\n上書きしてもよろしいですか？";

EnPathVerdict Refuse(ClPathPrompter& prompter, const char* message) {
  prompter.ShowWarning(message);
  return EnPathVerdict::FocusPath;
}

}  // namespace

EnPathVerdict CheckOutputPath(const std::string& path, bool pathFixed, ClFileSystem& fileSystem,
                              ClPathPrompter& prompter) {
  if (path.empty()) {
    prompter.ShowWarning(kNoPathMessage);
    return EnPathVerdict::Browse;
  }
  if (!CheckPathChars(path)) return Refuse(prompter, kInvalidCharsMessage);
  if (!CheckPathDrive(path, fileSystem)) return Refuse(prompter, kInvalidDriveMessage);
  if (GetFileNamePart(path).empty()) return Refuse(prompter, kNoFileNameMessage);

  const std::string folder = GetFolderPart(path);
  if (!folder.empty() && !fileSystem.Exists(folder)) {
    if (!prompter.AskYesNo(kCreateFolderQuestion)) return EnPathVerdict::FocusPath;
    if (!CreateFolderPath(folder, fileSystem)) return Refuse(prompter, kCreateFolderFailedMessage);
  }
  // The host decided on its file: it is overwritten without asking.
  if (pathFixed) return EnPathVerdict::Accepted;

  if (fileSystem.Exists(path)) {
    if (fileSystem.IsFolder(path)) return Refuse(prompter, kNoFileNameMessage);
    return prompter.AskYesNo(kOverwriteQuestion) ? EnPathVerdict::Accepted : EnPathVerdict::FocusPath;
  }
  return EnPathVerdict::Accepted;
}
