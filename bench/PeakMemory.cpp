/*
 * Reads the process's own memory figures from /proc/self/status and sets the peak back through
 * /proc/self/clear_refs. A measurement resets, samples the resident size, does its work, then
 * subtracts that sample from the high-water mark. RunSelf starts this same binary again with
 * posix_spawn and pipes its standard output back, so that a measurement can run in a fresh process
 * whose peak holds nothing from earlier work.
 */
#include "PeakMemory.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace peak_memory {
namespace {

// Finds the first line that begins with the key followed directly by a colon, so a longer key that
// merely starts with it cannot match. The number is parsed from after the colon, and the unit that
// follows it ends the parse. Gives -1 when the file cannot be opened or the key is absent.
long StatusKiB(const char* key) {
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (file == nullptr) return -1;
  char line[256];
  long value = -1;
  const std::size_t keyLength = std::strlen(key);
  while (std::fgets(line, sizeof(line), file) != nullptr) {
    if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
      value = std::strtol(line + keyLength + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(file);
  return value;
}

std::string SelfPath() {
  char path[4096];
  // readlink writes no terminator, so the string is built from the returned length; a failure
  // gives an empty path, which RunSelf treats as not runnable.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

bool Reset() {
  // "5" resets the peak resident size (Linux 4.0 and later).
  std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
  if (file == nullptr) return false;
  const bool written = std::fputs("5", file) >= 0;
  return std::fclose(file) == 0 && written;
}

long HighWaterKiB() { return StatusKiB("VmHWM"); }

long ResidentKiB() { return StatusKiB("VmRSS"); }

std::string RunSelf(const std::vector<std::string>& args) {
  const std::string self = SelfPath();
  if (self.empty()) return std::string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(self.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, the read end is closed, the write end becomes standard output, and the original
  // write end is closed.
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed here, or read would never see end-of-file after the
  // child exits.
  close(pipeEnds[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof(buffer))) > 0) output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  if (spawned != 0) return std::string();
  int status = 0;
  // Output counts only when the child exited normally with status 0; anything read before an
  // abnormal exit is discarded.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
  return output;
}

}  // namespace peak_memory
