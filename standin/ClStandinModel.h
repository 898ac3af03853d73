#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "ClStandinContent.h"
#include "ClStandinTrace.h"
#include "platform/StFINDINFO.h"

// The running accounting application as the stand-in plays it: the content of standin.json,
// read on first use, plus what the library calls change (cursors, the walk counter, stored
// values). One per process, like the libraries' own managers.
class ClStandinModel {
public:
  static constexpr const char* kFileName = "standin.json";
  // Natively, the path of standin.json (the program's folder has no meaning for a test run).
  static constexpr const char* kPathVariable = "BEL_STANDIN_JSON";

  static ClStandinModel& Instance();

  ClStandinModel(const ClStandinModel&) = delete;
  ClStandinModel& operator=(const ClStandinModel&) = delete;

  // Where standin.json is looked for: the program's folder on Windows; natively the file named
  // by BEL_STANDIN_JSON, else standin.json in the current folder.
  static std::string DefaultJsonPath();

  // --- Test hooks. Each forgets every earlier load and call state. ---
  // Loads from a UTF-8 JSON text; a relative trace file name is taken inside baseFolder.
  void LoadFromText(const std::string& utf8Json, const std::string& baseFolder = std::string());
  void LoadFromFile(const std::string& path);
  // Back to the state of a fresh process: the next library call loads DefaultJsonPath().
  void Reset();

  // --- State, loading lazily when nothing was loaded yet. ---
  bool IsLoaded();
  // Why standin.json could not be used; empty when loaded.
  std::string FailureReason();
  // The file that was read ("(text)" for LoadFromText).
  std::string SourcePath();
  // The content, or null when standin.json is missing or malformed.
  const ClStandinContent* Content();

  // Appends one line to the call trace (nothing when the trace is off or nothing is loaded).
  void Trace(const std::string& utf8Line);

  // --- Call state. ---
  void SetAppType(int32_t appType);
  void SetUseDataType(int32_t useDataType);
  std::optional<int32_t> AppType();
  std::optional<int32_t> UseDataType();

  // Data-set cursors: each walks dataSets in array order.
  int32_t OpenCursor();
  bool RewindCursor(int32_t cursor);
  // The next data set of the cursor, or null at the end; *known is false for a cursor that was
  // never opened or is released.
  const ClStandinContent::DataSet* WalkCursor(int32_t cursor, bool* known);
  bool CloseCursor(int32_t cursor);
  // WalkDat counts its calls, so that tests see where the program stopped walking.
  void CountWalkDat();
  int WalkDatCalls();

  // The find conditions of the last MoveReady (the stand-in delivers all accounts regardless).
  void StoreFindInfo(const StFINDINFO& find);
  std::optional<StFINDINFO> LastFindInfo();

  void StoreLastError(int32_t code, const std::string& cp932Text);
  int32_t LastErrorCode();
  std::string LastErrorText();

private:
  ClStandinModel() = default;

  enum class LoadState { NotTried, Loaded, Failed };

  void EnsureLoadedLocked();
  void ClearLocked();
  void LoadFileLocked(const std::string& path);
  void AcceptLocked(const std::string& utf8Json, const std::string& baseFolder);

  std::mutex m_mutex;
  LoadState m_state = LoadState::NotTried;
  std::string m_reason;
  std::string m_sourcePath;
  ClStandinContent m_content;
  ClStandinTrace m_trace;

  std::optional<int32_t> m_appType;
  std::optional<int32_t> m_useDataType;
  int32_t m_nextCursor = 1;
  std::map<int32_t, std::size_t> m_cursors;  // cursor -> index of the next data set
  int m_walkDatCalls = 0;
  std::optional<StFINDINFO> m_lastFind;
  int32_t m_lastErrorCode = 0;
  std::string m_lastErrorText;
};
