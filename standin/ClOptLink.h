#pragma once

// The link manager's option link. The program only passes its address on, so the stand-in's
// is an empty object with a stable address.
class ClOptLink {};
