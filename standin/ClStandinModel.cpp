#include "ClStandinModel.h"

#include <cstdlib>

#include "ClStandinFile.h"
#include "ClStandinReader.h"

namespace {
// Source path reported for content loaded from text, where there is no file.
constexpr const char* kTextSource = "(text)";
}  // namespace

ClStandinModel& ClStandinModel::Instance() {
  // Never destroyed: the program's static destructors may still delete library objects, and
  // those calls are traced.
  static ClStandinModel* const model = new ClStandinModel();
  return *model;
}

std::string ClStandinModel::DefaultJsonPath() {
#ifdef _WIN32
  // The file sits beside the program. When ProgramFolder is empty, the result is kFileName
  // relative to the current folder.
  return ClStandinFile::ProgramFolder() + kFileName;
#else
  const char* path = std::getenv(kPathVariable);
  // The environment variable wins only when it is set and non-empty.
  return (path != nullptr && *path != '\0') ? std::string(path) : std::string(kFileName);
#endif
}

void ClStandinModel::LoadFromText(const std::string& utf8Json, const std::string& baseFolder) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Clearing first resets cursors, counters and the trace file, so nothing from an earlier load
  // survives.
  ClearLocked();
  m_sourcePath = kTextSource;
  AcceptLocked(utf8Json, baseFolder);
}

void ClStandinModel::LoadFromFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  ClearLocked();
  // Afterwards the state is Loaded or Failed, so EnsureLoadedLocked no longer reads the default
  // path.
  LoadFileLocked(path);
}

void ClStandinModel::Reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Returns to NotTried, so the next reader loads the default file again.
  ClearLocked();
}

bool ClStandinModel::IsLoaded() {
  std::lock_guard<std::mutex> lock(m_mutex);
  EnsureLoadedLocked();
  return m_state == LoadState::Loaded;
}

std::string ClStandinModel::FailureReason() {
  std::lock_guard<std::mutex> lock(m_mutex);
  EnsureLoadedLocked();
  return m_reason;
}

std::string ClStandinModel::SourcePath() {
  std::lock_guard<std::mutex> lock(m_mutex);
  EnsureLoadedLocked();
  return m_sourcePath;
}

const ClStandinContent* ClStandinModel::Content() {
  std::lock_guard<std::mutex> lock(m_mutex);
  EnsureLoadedLocked();
  // Callers use this pointer after the lock is released. It points into m_content, which the next
  // clear or load replaces.
  return m_state == LoadState::Loaded ? &m_content : nullptr;
}

void ClStandinModel::Trace(const std::string& utf8Line) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Loading comes first, so the first traced call already writes to the trace file the content
  // names.
  EnsureLoadedLocked();
  m_trace.Write(utf8Line);
}

void ClStandinModel::SetAppType(int32_t appType) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_appType = appType;
}

void ClStandinModel::SetUseDataType(int32_t useDataType) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_useDataType = useDataType;
}

std::optional<int32_t> ClStandinModel::AppType() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_appType;
}

std::optional<int32_t> ClStandinModel::UseDataType() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_useDataType;
}

int32_t ClStandinModel::OpenCursor() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Numbers are not reused until a clear resets the counter to 1.
  const int32_t cursor = m_nextCursor++;
  m_cursors[cursor] = 0;
  return cursor;
}

bool ClStandinModel::RewindCursor(int32_t cursor) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_cursors.find(cursor);
  if (it == m_cursors.end()) return false;
  it->second = 0;
  return true;
}

const ClStandinContent::DataSet* ClStandinModel::WalkCursor(int32_t cursor, bool* known) {
  std::lock_guard<std::mutex> lock(m_mutex);
  EnsureLoadedLocked();
  const auto it = m_cursors.find(cursor);
  // known separates a missing cursor from one that has run out; both return null.
  if (known != nullptr) *known = it != m_cursors.end();
  // When loading failed, a known cursor returns null as if it were at its end.
  if (it == m_cursors.end() || m_state != LoadState::Loaded) return nullptr;
  if (it->second >= m_content.dataSets.size()) return nullptr;
  // The index advances only when a data set is delivered. With two data sets the walk gives
  // indexes 0 and 1, then null on every call until a rewind.
  return &m_content.dataSets[it->second++];
}

bool ClStandinModel::CloseCursor(int32_t cursor) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_cursors.erase(cursor) > 0;
}

void ClStandinModel::CountWalkDat() {
  std::lock_guard<std::mutex> lock(m_mutex);
  ++m_walkDatCalls;
}

int ClStandinModel::WalkDatCalls() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_walkDatCalls;
}

void ClStandinModel::StoreFindInfo(const StFINDINFO& find) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lastFind = find;
}

std::optional<StFINDINFO> ClStandinModel::LastFindInfo() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastFind;
}

void ClStandinModel::StoreLastError(int32_t code, const std::string& cp932Text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lastErrorCode = code;
  m_lastErrorText = cp932Text;
}

int32_t ClStandinModel::LastErrorCode() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastErrorCode;
}

std::string ClStandinModel::LastErrorText() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastErrorText;
}

void ClStandinModel::EnsureLoadedLocked() {
  // Only NotTried triggers a read. Failed stays failed, so a missing file is not reread on every
  // call.
  if (m_state == LoadState::NotTried) LoadFileLocked(DefaultJsonPath());
}

void ClStandinModel::ClearLocked() {
  m_state = LoadState::NotTried;
  m_reason.clear();
  m_sourcePath.clear();
  m_content = ClStandinContent();
  // An empty file name stops tracing.
  m_trace.SetFile(std::string());
  m_appType.reset();
  m_useDataType.reset();
  m_nextCursor = 1;
  m_cursors.clear();
  m_walkDatCalls = 0;
  m_lastFind.reset();
  m_lastErrorCode = 0;
  m_lastErrorText.clear();
}

void ClStandinModel::LoadFileLocked(const std::string& path) {
  // Set before reading, so SourcePath names the file even when the read fails.
  m_sourcePath = path;
  std::string text;
  switch (ClStandinFile::ReadAll(path, &text)) {
    case ClStandinFile::ReadResult::Ok:
      AcceptLocked(text, ClStandinFile::FolderOf(path));
      return;
    case ClStandinFile::ReadResult::Missing:
      m_reason = "the file is missing or cannot be opened";
      break;
    case ClStandinFile::ReadResult::TooLarge:
      m_reason = "the file is larger than " + std::to_string(ClStandinFile::kMaxReadBytes) + " bytes";
      break;
    case ClStandinFile::ReadResult::Unreadable:
      m_reason = "the file cannot be read";
      break;
  }
  // Every read failure ends here, with its reason set above.
  m_state = LoadState::Failed;
}

void ClStandinModel::AcceptLocked(const std::string& utf8Json, const std::string& baseFolder) {
  ClStandinContent content;
  std::string reason;
  // The reader fills a local content, so rejected text leaves m_content as the clear left it.
  if (!ClStandinReader::Read(utf8Json, &content, &reason)) {
    m_state = LoadState::Failed;
    m_reason = reason;
    return;
  }
  m_content = std::move(content);
  m_state = LoadState::Loaded;
  // A relative trace name resolves against baseFolder: "log.txt" loaded from C:\app\standin.json
  // gives C:\app\log.txt.
  m_trace.SetFile(m_content.trace.empty() ? std::string() : ClStandinFile::Resolve(baseFolder, m_content.trace));
}
