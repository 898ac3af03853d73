#pragma once
#include <string>

#include "ClStandinContent.h"

// Reads standin.json (UTF-8) into checked content. Every key is optional unless noted in
// standin/README.md; a present key of the wrong type, an amount or nature code that does not
// parse, or a value out of its range makes the whole file unusable, with a reason that names the
// key's path (for example "dataSets[0].accounts[2].set0.debit[1]").
class ClStandinReader {
public:
  static bool Read(const std::string& utf8Json, ClStandinContent* content, std::string* reason);
};
