#pragma once
// Reads Windows' debug output as a viewer such as DebugView does: the shared buffer that
// OutputDebugString fills when no debugger is attached ("DBWIN_BUFFER", 4096 bytes: the writer's
// process id, then its text in the system's ANSI code page), handed over with the events
// "DBWIN_BUFFER_READY" (the reader is ready for a line) and "DBWIN_DATA_READY" (a line is in).
// Writers take turns through the mutex "DBWinMutex". Wine 8.0 fills the buffer as Windows does.
//
// One reader per session can hold the buffer: a second one (another viewer, another host) is
// refused. A thread of its own takes every line as soon as it is written, so that a writer never
// waits on us; the lines are kept with their process ids until the reader ends.
#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct StDebugLine {
  DWORD processId = 0;
  std::wstring text;  // without the line end the writer may have added
};

class ClDebugOutputReader {
public:
  // The buffer's size, shared by every writer and reader.
  static constexpr DWORD kBufferBytes = 4096;

  // Takes the buffer and starts reading; IsReading() tells whether it could.
  ClDebugOutputReader();
  // Stops reading and gives the buffer up; lines written after that reach no one.
  ~ClDebugOutputReader();
  ClDebugOutputReader(const ClDebugOutputReader&) = delete;
  ClDebugOutputReader& operator=(const ClDebugOutputReader&) = delete;

  bool IsReading() const { return m_thread.joinable(); }
  // Why it does not read: ERROR_ALREADY_EXISTS when another viewer holds the buffer.
  DWORD LastError() const { return m_lastError; }

  // Waits until every line written before this call has been taken (at most timeoutMs). True
  // when it was; a writer whose OutputDebugString returned, or a process that ended, has then
  // nothing left in the buffer.
  bool CatchUp(DWORD timeoutMs);
  // The lines one process wrote, in the order it wrote them. CatchUp first for a process that
  // has ended or is known to have written.
  std::vector<std::wstring> LinesOf(DWORD processId) const;
  // The lines of one process that came since the last call; for a host that prints the lines of
  // the one program it runs as they come (other processes' lines are passed over).
  std::vector<std::wstring> TakeNewLinesOf(DWORD processId);

private:
  struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
  };
  struct ViewUnmapper {
    void operator()(void* view) const { UnmapViewOfFile(view); }
  };
  using UniqueHandle = std::unique_ptr<void, HandleCloser>;

  bool Open();
  void Read();
  void Take();

  UniqueHandle m_mutex;
  UniqueHandle m_bufferReady;
  UniqueHandle m_dataReady;
  UniqueHandle m_mapping;
  std::unique_ptr<void, ViewUnmapper> m_view;
  // Asked by CatchUp and answered by the thread once no line is pending; stop ends the thread.
  UniqueHandle m_catchUpAsked;
  UniqueHandle m_caughtUp;
  UniqueHandle m_stop;
  DWORD m_lastError = 0;

  mutable std::mutex m_linesLock;
  std::vector<StDebugLine> m_lines;
  std::size_t m_taken = 0;  // how many lines TakeNewLinesOf has looked at
  std::thread m_thread;
};
