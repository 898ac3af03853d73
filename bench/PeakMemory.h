#pragma once
#include <string>
#include <vector>

// The process's resident memory as Linux reports it, for peak measurements: the high-water
// mark can be set back to the current resident size, so that a peak is the one of the work
// done since, not of whatever the process did before.
namespace peak_memory {

// Sets the high-water mark to the current resident size. False when the system refuses.
bool Reset();
// VmHWM and VmRSS of /proc/self/status in KiB; -1 when unreadable.
long HighWaterKiB();
long ResidentKiB();
// Runs this program again with the arguments and answers its standard output; empty when it
// could not be run or failed.
std::string RunSelf(const std::vector<std::string>& args);

}  // namespace peak_memory
