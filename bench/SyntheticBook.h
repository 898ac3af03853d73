#pragma once
#include <cstddef>
#include <string>

#include "platform/StDATAINFO.h"

// A made-up company whose books hold a chosen number of accounts, as standin.json text: a few
// heading and total rows, and items spread over current assets, current liabilities, sales and
// selling expenses, all with amounts that do not round to zero.
namespace synthetic_book {

// Heading and total rows included in every book.
constexpr std::size_t kHeadingRows = 8;

// The standin.json text (UTF-8) of a book with accountCount accounts in all (at least kHeadingRows).
std::string StandinJson(std::size_t accountCount);

// The selected data set's record as the data manager would hand it over.
StDATAINFO DataInfo();

}  // namespace synthetic_book
