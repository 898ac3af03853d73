/*
 * Turns the UTF-8 text of standin.json into ClStandinContent by walking a parsed nlohmann::json
 * tree from ReadRoot down through users, data sets, accounts, amount sets, faults and latency.
 * Each reader receives the dotted path of the value it inspects, so a refusal can name its place
 * in the file. Fail throws InvalidContent with that path, which unwinds the whole walk at the
 * first bad value. Read catches the throw, leaves the caller's content untouched and returns the
 * reason instead. Texts the libraries deliver are converted to code page 932 as they are read, and
 * identifiers are cut to the byte width of their record fields.
 */
#include "ClStandinReader.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ClStandinAmount.h"
#include "StandinAnswer.h"
#include "platform/ClSysUser.h"
#include "platform/StDATAINFO.h"
#include "text/Cp932.h"
#include "text/Cp932Convert.h"

using nlohmann::json;

namespace {

// Text lengths the records can carry (the field minus its terminating zero): identifiers are
// kept in the cut form so that the identifier the program reads back finds its data set.
constexpr std::size_t kDataIdBytes = sizeof(StDATAINFO::szDataID) - 1;
// One byte less than the user field so the terminating zero fits; GetCurUserID cuts the current
// user to the same length, so ids compare equal in their cut form.
constexpr std::size_t kUserIdBytes = ClSysUser::kUserIdBytes - 1;
constexpr int kLastDayOfMonth = 31;
constexpr std::size_t kHexPrefixLength = 2;
// Eight hexadecimal digits fill exactly 32 bits, so the shifts in ParseNature never push bits out
// of a uint32_t.
constexpr std::size_t kMaxNatureDigits = 8;
constexpr int kNibbleBits = 4;
constexpr unsigned kDecimalDigits = 10;
// A reason quotes at most this much of a bad value, so that a huge string keeps it readable.
constexpr std::size_t kMaxQuotedBytes = 40;
// A UTF-8 continuation byte has the form 10xxxxxx; Quote steps back over such bytes to find where
// a character starts.
constexpr unsigned char kUtf8ContinuationMask = 0xC0;
constexpr unsigned char kUtf8ContinuationTag = 0x80;
constexpr const char* kDefaultPackageName = "Kivora";

// A reason for refusing the file; thrown inside the reader only.
class InvalidContent : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// [[noreturn]] lets callers end a branch with Fail; the message reads "path: what", for example
// "dataSets[0].number: expected an integer".
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw InvalidContent(path + ": " + what);
}

// The value in quotes, cut on a UTF-8 character boundary when it is long.
std::string Quote(const std::string& utf8) {
  // A long value is cut near byte 40. If bytes 39 to 41 form one three-byte character, byte 40 is
  // a continuation byte, so end moves back to 39 and the whole character is dropped rather than
  // split.
  if (utf8.size() <= kMaxQuotedBytes) return "\"" + utf8 + "\"";
  std::size_t end = kMaxQuotedBytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & kUtf8ContinuationMask) == kUtf8ContinuationTag) --end;
  return "\"" + utf8.substr(0, end) + "...\"";
}

// An empty path stands for the top level, so top-level keys get no leading dot: Child("", "users")
// is "users" and Child("users[0]", "id") is "users[0].id".
std::string Child(const std::string& path, const char* key) {
  return path.empty() ? std::string(key) : path + "." + key;
}

std::string Item(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// The value under key, or null when the object lacks it.
const json* Find(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const json& RequireObject(const json& value, const std::string& path) {
  if (!value.is_object()) Fail(path, "expected an object");
  return value;
}

const json& RequireArray(const json& value, const std::string& path) {
  if (!value.is_array()) Fail(path, "expected an array");
  return value;
}

// A float such as 1.0 fails the integer test. Values that nlohmann stores as unsigned are compared
// as uint64_t, so a huge literal such as 18446744073709551615 is refused against max rather than
// wrapping to -1 in int64_t.
int64_t ReadIntValue(const json& value, const std::string& path, int64_t min, int64_t max) {
  if (!value.is_number_integer()) Fail(path, "expected an integer");
  if (value.is_number_unsigned()) {
    const auto unsignedValue = value.get<uint64_t>();
    if (unsignedValue > static_cast<uint64_t>(max)) {
      Fail(path, "integer out of range " + std::to_string(min) + ".." + std::to_string(max));
    }
    return static_cast<int64_t>(unsignedValue);
  }
  const auto signedValue = value.get<int64_t>();
  if (signedValue < min || signedValue > max) {
    Fail(path, "integer out of range " + std::to_string(min) + ".." + std::to_string(max));
  }
  return signedValue;
}

// An absent key leaves *out as it was, so the field keeps its default. The range defaults to T's
// own limits, so the cast back to T cannot truncate; an int16_t field refuses 40000.
template <typename T>
void ReadInt(const json& object, const char* key, const std::string& path, T* out,
             int64_t min = std::numeric_limits<T>::min(), int64_t max = std::numeric_limits<T>::max()) {
  if (const json* value = Find(object, key)) {
    *out = static_cast<T>(ReadIntValue(*value, Child(path, key), min, max));
  }
}

// As with ReadInt, an absent key keeps the field's default; only JSON true or false is accepted,
// so 0, 1 and "true" are refused.
void ReadBool(const json& object, const char* key, const std::string& path, bool* out) {
  if (const json* value = Find(object, key)) {
    if (!value->is_boolean()) Fail(Child(path, key), "expected true or false");
    *out = value->get<bool>();
  }
}

// The return value lets callers tell an absent key from an empty string, which they need both for
// required keys and for cut or default handling.
bool ReadUtf8(const json& object, const char* key, const std::string& path, std::string* out) {
  const json* value = Find(object, key);
  if (value == nullptr) return false;
  if (!value->is_string()) Fail(Child(path, key), "expected a string");
  *out = value->get<std::string>();
  return true;
}

// A text the libraries deliver: stored as code page 932.
bool ReadCp932(const json& object, const char* key, const std::string& path, std::string* out) {
  std::string utf8;
  if (!ReadUtf8(object, key, path, &utf8)) return false;
  *out = cp932::FromUtf8(utf8);
  return true;
}

// "0x80880000": one to eight hexadecimal digits after 0x.
uint32_t ParseNature(const std::string& text, const std::string& path) {
  // At least one digit must follow the prefix: "0x" alone has size 2 and is refused, while "0x1"
  // passes. More than eight digits is refused before any digit is parsed.
  const bool prefixed = text.size() > kHexPrefixLength && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (!prefixed || text.size() - kHexPrefixLength > kMaxNatureDigits) {
    Fail(path, "nature " + Quote(text) + " is not 0x followed by 1 to 8 hexadecimal digits");
  }
  uint32_t value = 0;
  for (std::size_t i = kHexPrefixLength; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a') + kDecimalDigits;
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A') + kDecimalDigits;
    } else {
      Fail(path, "nature " + Quote(text) + " is not 0x followed by 1 to 8 hexadecimal digits");
    }
    // Each digit adds four bits at the bottom: for "0x1F", value becomes 0x1 and then 0x1F, which
    // is 31.
    value = (value << kNibbleBits) | digit;
  }
  return value;
}

// Only the slots the array lists are written; later slots keep what *out held, and ReadAmountSet
// starts from a fresh AmountSet.
void ReadAmounts(const json& object, const char* key, const std::string& path,
                 std::array<int64_t, kPeriodSlots>* out) {
  const json* value = Find(object, key);
  if (value == nullptr) return;
  const std::string arrayPath = Child(path, key);
  const json& slots = RequireArray(*value, arrayPath);
  if (slots.size() > static_cast<std::size_t>(kPeriodSlots)) {
    Fail(arrayPath, "more than " + std::to_string(kPeriodSlots) + " period slots");
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string slotPath = Item(arrayPath, i);
    if (!slots[i].is_string()) Fail(slotPath, "expected an amount string such as \"1234.5\"");
    const auto text = slots[i].get<std::string>();
    // Amounts arrive as JSON strings, so "1234.5" reaches ClStandinAmount::Parse as text without
    // any floating-point parse; the whole file is refused on the first slot that does not parse.
    if (!ClStandinAmount::Parse(text, &(*out)[i])) {
      Fail(slotPath, Quote(text) + " is not an amount (digits, optional minus, at most four decimals, within 64 bits)");
    }
  }
}

// Returns false only for an absent key, which lets ReadAccount fall back from set1 to set0. A
// present set is reset first, so a missing debit or credit array does not carry over older values.
bool ReadAmountSet(const json& object, const char* key, const std::string& path, ClStandinContent::AmountSet* out) {
  const json* value = Find(object, key);
  if (value == nullptr) return false;
  const std::string setPath = Child(path, key);
  RequireObject(*value, setPath);
  *out = ClStandinContent::AmountSet();
  ReadAmounts(*value, "debit", setPath, &out->debit);
  ReadAmounts(*value, "credit", setPath, &out->credit);
  return true;
}

ClStandinContent::Account ReadAccount(const json& value, const std::string& path) {
  RequireObject(value, path);
  ClStandinContent::Account account;
  const json* code = Find(value, "code");
  if (code == nullptr) Fail(path, "the key \"code\" is required");
  // The record carries code * 10000 in 32 bits.
  constexpr int64_t kCodeScale = 10000;
  constexpr int64_t kMaxCode = std::numeric_limits<int32_t>::max() / kCodeScale;
  account.code = static_cast<int32_t>(ReadIntValue(*code, Child(path, "code"), -kMaxCode, kMaxCode));
  ReadCp932(value, "name", path, &account.name);
  ReadCp932(value, "altName", path, &account.altName);
  ReadInt(value, "kind", path, &account.kind);
  std::string side;
  // An absent side keeps the Account default for debitSide; any text other than the two exact
  // words is refused.
  if (ReadUtf8(value, "side", path, &side)) {
    if (side != "debit" && side != "credit") Fail(Child(path, "side"), "expected \"debit\" or \"credit\"");
    account.debitSide = side == "debit";
  }
  std::string nature;
  if (ReadUtf8(value, "nature", path, &nature)) account.nature = ParseNature(nature, Child(path, "nature"));
  ReadAmountSet(value, "set0", path, &account.set0);
  // An absent set1 copies set0, so a file that gives one set shows the same amounts under both.
  if (!ReadAmountSet(value, "set1", path, &account.set1)) account.set1 = account.set0;
  return account;
}

void ReadFaults(const json& object, const std::string& path, ClStandinContent::Faults* faults) {
  const json* value = Find(object, "faults");
  // The default failure answer is set before the early return, so a data set without "faults"
  // still carries kAnswerMoveNextFault.
  faults->moveNextError = standin::kAnswerMoveNextFault;
  if (value == nullptr) return;
  const std::string faultsPath = Child(path, "faults");
  RequireObject(*value, faultsPath);
  if (const json* failAt = Find(*value, "moveNextFailAt")) {
    faults->moveNextFailAt = static_cast<int32_t>(
        ReadIntValue(*failAt, Child(faultsPath, "moveNextFailAt"), 0, std::numeric_limits<int32_t>::max()));
  }
  ReadInt(*value, "moveNextError", faultsPath, &faults->moveNextError);
  // Checked after the read, so an explicit 0 is refused; 0 is kAnswerOk and would make the fault
  // read as success.
  if (faults->moveNextError == 0) Fail(Child(faultsPath, "moveNextError"), "a failure answer cannot be 0");
  ReadInt(*value, "sumCountError", faultsPath, &faults->sumCountError);
  ReadInt(*value, "setMovePosError", faultsPath, &faults->setMovePosError);
  ReadBool(*value, "ruleCreateFails", faultsPath, &faults->ruleCreateFails);
  ReadBool(*value, "saveCreateFails", faultsPath, &faults->saveCreateFails);
  std::string crash;
  // Only the two exact words are accepted; an absent key leaves crashInMoveNext at its default.
  if (ReadUtf8(*value, "crashInMoveNext", faultsPath, &crash)) {
    if (crash == "accessViolation") {
      faults->crashInMoveNext = ClStandinContent::Crash::kAccessViolation;
    } else if (crash == "exception") {
      faults->crashInMoveNext = ClStandinContent::Crash::kException;
    } else {
      Fail(Child(faultsPath, "crashInMoveNext"), "expected \"accessViolation\" or \"exception\"");
    }
  }
}

// Slow enough to watch a run's progress, never long enough to look like a hang.
constexpr int32_t kMaxLatencyMs = 1000;

// An absent "latency" object leaves the defaults; moveNextMs is limited to 0..kMaxLatencyMs.
void ReadLatency(const json& object, const std::string& path, ClStandinContent::Latency* latency) {
  const json* value = Find(object, "latency");
  if (value == nullptr) return;
  const std::string latencyPath = Child(path, "latency");
  RequireObject(*value, latencyPath);
  ReadInt(*value, "moveNextMs", latencyPath, &latency->moveNextMs, 0, kMaxLatencyMs);
}

// Only a present key sets the optional, so an absent text stays nullopt while an empty string
// still counts as a stored text.
void ReadSavedText(const json& object, const char* key, const std::string& path, std::optional<std::string>* out) {
  std::string text;
  if (ReadCp932(object, key, path, &text)) *out = std::move(text);
}

ClStandinContent::DataSet ReadDataSet(const json& value, const std::string& path) {
  RequireObject(value, path);
  ClStandinContent::DataSet dataSet;
  // The id is cut after conversion, because the field width counts cp932 bytes, not UTF-8 ones; a
  // double-byte character that would straddle the limit is dropped whole.
  if (!ReadCp932(value, "id", path, &dataSet.id)) Fail(path, "the key \"id\" is required");
  dataSet.id = cp932::CutAtCharBoundary(dataSet.id, kDataIdBytes);
  // ReadInt skips absent keys, so the required "number" needs this separate presence check.
  if (Find(value, "number") == nullptr) Fail(path, "the key \"number\" is required");
  ReadInt(value, "number", path, &dataSet.number);
  ReadCp932(value, "company", path, &dataSet.company);
  ReadInt(value, "fiscalStart", path, &dataSet.fiscalStart);
  ReadInt(value, "fiscalEnd", path, &dataSet.fiscalEnd);
  // The day goes through a local so that ReadInt has a plain int16_t to fill, and the field is
  // assigned only when the key exists.
  if (Find(value, "closingDay") != nullptr) {
    int16_t day = 0;
    ReadInt(value, "closingDay", path, &day, 1, kLastDayOfMonth);
    dataSet.closingDay = day;
  }
  ReadBool(value, "costOfGoodsManufactured", path, &dataSet.costOfGoodsManufactured);
  ReadBool(value, "interimClosing", path, &dataSet.interimClosing);
  ReadInt(value, "introMonth", path, &dataSet.introMonth);
  ReadBool(value, "companiesAct", path, &dataSet.companiesAct);
  if (const json* tax = Find(value, "consumptionTax")) {
    const std::string taxPath = Child(path, "consumptionTax");
    RequireObject(*tax, taxPath);
    ReadBool(*tax, "readable", taxPath, &dataSet.taxReadable);
    ReadBool(*tax, "flag", taxPath, &dataSet.taxFlag);
  }
  // Accounts keep their array order, and each one's path carries its index for error reasons.
  if (const json* accounts = Find(value, "accounts")) {
    const std::string accountsPath = Child(path, "accounts");
    RequireArray(*accounts, accountsPath);
    for (std::size_t i = 0; i < accounts->size(); ++i) {
      dataSet.accounts.push_back(ReadAccount((*accounts)[i], Item(accountsPath, i)));
    }
  }
  if (const json* saved = Find(value, "saved")) {
    const std::string savedPath = Child(path, "saved");
    RequireObject(*saved, savedPath);
    ReadSavedText(*saved, "statement", savedPath, &dataSet.statement);
    ReadSavedText(*saved, "notesSettings", savedPath, &dataSet.notesSettings);
    ReadSavedText(*saved, "notesText", savedPath, &dataSet.notesText);
  }
  // Faults and latency are read from the data set's own object, so each data set has its own
  // settings.
  ReadFaults(value, path, &dataSet.faults);
  ReadLatency(value, path, &dataSet.latency);
  return dataSet;
}

// The id is required and is cut to the same length as currentUser, so the two compare equal.
ClStandinContent::User ReadUser(const json& value, const std::string& path) {
  RequireObject(value, path);
  ClStandinContent::User user;
  if (!ReadCp932(value, "id", path, &user.id)) Fail(path, "the key \"id\" is required");
  user.id = cp932::CutAtCharBoundary(user.id, kUserIdBytes);
  ReadInt(value, "selectNo1", path, &user.selectNo1);
  ReadInt(value, "selectNo2", path, &user.selectNo2);
  return user;
}

void ReadRoot(const json& root, ClStandinContent* content) {
  RequireObject(root, "(top level)");
  // The default is set before the read, so an absent packageName keeps it and a present one
  // replaces it.
  content->packageName = kDefaultPackageName;
  ReadCp932(root, "packageName", "", &content->packageName);
  if (const json* link = Find(root, "link")) {
    RequireObject(*link, "link");
    ReadInt(*link, "initiate", "link", &content->linkInitiate);
    ReadInt(*link, "expSysLink", "link", &content->linkExpSysLink);
  }
  if (const json* folders = Find(root, "folders")) {
    RequireObject(*folders, "folders");
    ReadCp932(*folders, "output", "folders", &content->outputFolder);
    ReadCp932(*folders, "settings", "folders", &content->settingsFolder);
  }
  // The cut applies only when the key is present; otherwise currentUser keeps its default.
  if (ReadCp932(root, "currentUser", "", &content->currentUser)) {
    content->currentUser = cp932::CutAtCharBoundary(content->currentUser, kUserIdBytes);
  }
  // "trace" stays UTF-8, not cp932, because ClStandinTrace takes a UTF-8 file path.
  ReadUtf8(root, "trace", "", &content->trace);
  if (const json* users = Find(root, "users")) {
    RequireArray(*users, "users");
    for (std::size_t i = 0; i < users->size(); ++i) content->users.push_back(ReadUser((*users)[i], Item("users", i)));
  }
  if (const json* dataSets = Find(root, "dataSets")) {
    RequireArray(*dataSets, "dataSets");
    for (std::size_t i = 0; i < dataSets->size(); ++i) {
      content->dataSets.push_back(ReadDataSet((*dataSets)[i], Item("dataSets", i)));
    }
  }
}

}  // namespace

// The root is read into a local, so *content changes only on success, and content may be null to
// check a text without keeping it. Any other std::exception thrown during the walk becomes a
// "cannot be read" reason.
bool ClStandinReader::Read(const std::string& utf8Json, ClStandinContent* content, std::string* reason) {
  std::string why;
  try {
    // The third argument turns parse exceptions off, so a syntax error yields a discarded value
    // instead of a throw.
    const json root = json::parse(utf8Json, nullptr, false);
    if (root.is_discarded()) {
      why = "not JSON (a syntax error or text that is not UTF-8)";
    } else {
      ClStandinContent read;
      ReadRoot(root, &read);
      if (content != nullptr) *content = std::move(read);
      return true;
    }
  } catch (const InvalidContent& error) {
    why = error.what();
  } catch (const std::exception& error) {
    why = std::string("cannot be read: ") + error.what();
  }
  if (reason != nullptr) *reason = why;
  return false;
}
