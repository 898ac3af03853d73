/*
 * Checks the output path for the conditions dialog in a fixed order: empty, characters, drive,
 * file name, folder, existing file. The first refusal ends the check. Each refusal from a check is
 * written to the run trace before its warning is shown. A missing folder is made only after the
 * user agrees, and the overwrite question is skipped for a host-fixed path.
 */
#include "conditions/OutputPathCheck.h"

#include "conditions/ClFileSystem.h"
#include "message/ClMessageBox.h"
#include "conditions/PathOperations.h"
#include "trace/ClRunTrace.h"

namespace {

constexpr char kNoPathMessage[] = "データ出力先が指定されていません。\n\n出力先を指定してください。";
constexpr char kInvalidCharsMessage[] = "データの出力先に不正な文字が含まれています。\n\n出力先を再入力してください。";
constexpr char kInvalidDriveMessage[] = "ドライブ名が有効でありません。\n\n有効なドライブを指定してください。";
constexpr char kNoFileNameMessage[] = "ファイル名が指定されていません。";
constexpr char kCreateFolderQuestion[] = "指定されたフォルダは存在しません。\n\n作成してもよろしいですか？";
constexpr char kCreateFolderFailedMessage[] = "フォルダの作成に失敗しました。\n\n出力先を再入力してください。";
constexpr char kOverwriteQuestion[] = "同名のファイルが存在します。\n\n上書きしてもよろしいですか？";

// The trace names the check that refused and what it refused, before the user sees why.
EnPathVerdict Refuse(const PathMessages& messages, const char* message, EnTraceStep check, const std::string& refused) {
  ClRunTrace::Failure(check, TraceCause::None(), refused);
  messages.box.Warn(messages.hOwner, message);
  return EnPathVerdict::FocusPath;
}

}  // namespace

EnPathVerdict CheckOutputPath(const std::string& path, bool pathFixed, ClFileSystem& fileSystem,
                              const PathMessages& messages) {
  // An empty path answers Browse rather than FocusPath, so the save-file dialog opens after the
  // warning.
  if (path.empty()) {
    ClRunTrace::Failure(EnTraceStep::kPathEmpty, TraceCause::None(), path);
    messages.box.Warn(messages.hOwner, kNoPathMessage);
    return EnPathVerdict::Browse;
  }
  if (!CheckPathChars(path)) return Refuse(messages, kInvalidCharsMessage, EnTraceStep::kPathCharacters, path);
  if (!CheckPathDrive(path, fileSystem)) return Refuse(messages, kInvalidDriveMessage, EnTraceStep::kPathDrive, path);
  // A path ending in a separator has an empty file name and stops here.
  if (GetFileNamePart(path).empty()) {
    return Refuse(messages, kNoFileNameMessage, EnTraceStep::kPathFileName, path);
  }

  const std::string folder = GetFolderPart(path);
  // A path without a separator has no folder part and skips the folder step.
  if (!folder.empty() && !fileSystem.Exists(folder)) {
    // Answering No goes back to the path with no trace entry, since no check refused it.
    if (!messages.box.Ask(messages.hOwner, kCreateFolderQuestion)) return EnPathVerdict::FocusPath;
    if (!CreateFolderPath(folder, fileSystem)) {
      return Refuse(messages, kCreateFolderFailedMessage, EnTraceStep::kPathFolderNotMade, folder);
    }
  }
  // The host decided on its file: it is overwritten without asking.
  if (pathFixed) return EnPathVerdict::Accepted;

  if (fileSystem.Exists(path)) {
    // A folder standing at the full path gets the no-file-name warning, traced as a step of its
    // own.
    if (fileSystem.IsFolder(path)) return Refuse(messages, kNoFileNameMessage, EnTraceStep::kPathNamesFolder, path);
    return messages.box.Ask(messages.hOwner, kOverwriteQuestion) ? EnPathVerdict::Accepted : EnPathVerdict::FocusPath;
  }
  return EnPathVerdict::Accepted;
}
