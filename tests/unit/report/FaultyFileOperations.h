#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "report/ClFileOperations.h"

// File operations over files in memory that fail where a test says: the Nth call of one kind
// answers a failure, as a full disk, a lost share or a refused move would.
class FaultyFileOperations : public ClFileOperations {
public:
  enum class EnCall { kCreate, kWrite, kFlush, kClose, kMove, kCount };

  EnCreated CreateNew(const std::string& path) override;
  bool Write(const char* data, std::size_t size) override;
  bool Flush() override;
  bool Close() override;
  EnMoved MoveOver(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  std::vector<std::string> FindFiles(const std::string& folder, const std::string& prefix,
                                     const std::string& suffix) override;
  void WaitBeforeRetry() override { ++waits; }

  // The call of that kind with this 1-based number fails; 0 never.
  void FailAt(EnCall call, int number) {
    m_failCall = call;
    m_failNumber = number;
  }
  int Calls(EnCall call) const { return m_calls[static_cast<std::size_t>(call)]; }
  bool IsFileOpen() const { return !m_strOpenPath.empty(); }

  std::map<std::string, std::string> files;
  // Files that nobody holds open: what a killed run left behind, or a file of the user's. Every
  // other file that a test puts in `files` belongs to another process that holds it open: it
  // cannot be removed.
  std::set<std::string> abandoned;
  // The first this many moves find the target busy.
  int busyMoves = 0;
  int waits = 0;

private:
  // Counts the call; true when it is the one to fail.
  bool Fails(EnCall call);

  EnCall m_failCall = EnCall::kCount;
  int m_failNumber = 0;
  std::array<int, static_cast<std::size_t>(EnCall::kCount)> m_calls{};
  std::string m_strOpenPath;
  std::set<std::string> m_created;  // made through CreateNew: ours to remove
};
