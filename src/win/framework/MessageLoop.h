#pragma once

// Whether a quit message (a shutdown, another program closing this one) has come for this
// thread. The quit stays posted, so that the program still ends after the caller's clean-up.
bool IsQuitPending();
