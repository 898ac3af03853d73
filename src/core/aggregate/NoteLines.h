#pragma once
#include <string>
#include <vector>

// The notes text as the accounting application saves it: lines separated by CR LF, with the
// five XML characters written as entities.

// The text with "&amp;", "&lt;", "&gt;", "&apos;" and "&quot;" replaced, in this order, each
// over the whole text (so "&amp;lt;" becomes "<").
std::string DecodeNoteEntities(const std::string& text);

// The decoded text split at CR LF pairs, in text order. A final CR LF adds no line; a lone CR
// or LF stays inside its line; the empty text gives no line.
std::vector<std::string> SplitNoteLines(const std::string& text);
