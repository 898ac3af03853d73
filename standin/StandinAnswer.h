#pragma once
#include <cstdint>

// Answers of the stand-in's library calls besides the ones the records declare (kMoveNextEnd).
namespace standin {

constexpr int32_t kAnswerOk = 0;
// WalkDat past the last data set.
constexpr int32_t kAnswerNoMoreData = 1;
// No user, data set, saved text, cursor or folder matches the request.
constexpr int32_t kAnswerNotFound = 2;
// A null pointer or a value the call cannot take (an impossible date, an unknown kind).
constexpr int32_t kAnswerBadArgument = 3;
// The consumption-tax settings of the data set cannot be read (consumptionTax.readable false).
constexpr int32_t kAnswerUnreadable = 4;
// No memory for a buffer the caller would receive.
constexpr int32_t kAnswerNoMemory = 5;
// standin.json is missing or malformed: the accounting application is not there.
constexpr int32_t kAnswerNotLoaded = -1;
// MoveNext's failure at faults.moveNextFailAt unless faults.moveNextError names another.
constexpr int32_t kAnswerMoveNextFault = 9;

}  // namespace standin
