#pragma once

// The data manager's set manager. The program only passes its address on to the set objects,
// so the stand-in's is an empty object with a stable address.
class ClSetMgr {};
