#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/StKAMOKUSUMINFO.h"

// What standin.json says about the running accounting application, after checking. Texts are
// already code page 932, the form in which the libraries hand them to the program.
class ClStandinContent {
public:
  struct User {
    std::string id;  // CP932
    int32_t selectNo1 = 0;
    int32_t selectNo2 = 0;  // data number of the user's selected data set
  };

  // Debit and credit amounts of one amount set, in ten-thousandths per period slot.
  struct AmountSet {
    std::array<int64_t, kPeriodSlots> debit{};
    std::array<int64_t, kPeriodSlots> credit{};
  };

  struct Account {
    int32_t code = 0;     // as the chart of accounts writes it; records carry it times 10000
    std::string name;     // CP932
    std::string altName;  // CP932
    int8_t kind = 0;
    bool debitSide = false;
    uint32_t nature = 0;
    AmountSet set0;
    AmountSet set1;
  };

  // Answers the tests can force on a data set.
  // How a library call can die inside itself, as a real library with a bug would.
  enum class Crash { kNone, kAccessViolation, kException };

  struct Faults {
    std::optional<int32_t> moveNextFailAt;  // 0-based record that MoveNext refuses
    int32_t moveNextError = 0;              // its answer; filled in by the reader
    int32_t sumCountError = 0;              // 0 = GetSumCount works
    int32_t setMovePosError = 0;            // 0 = SetMovePos works
    bool ruleCreateFails = false;           // the account-sum iterator cannot be made
    bool saveCreateFails = false;           // the saved-data object cannot be made
    Crash crashInMoveNext = Crash::kNone;   // MoveNext dies instead of answering
  };

  // How long the library takes for a call, as with a big data set on a slow disk or network.
  struct Latency {
    int32_t moveNextMs = 0;  // every MoveNext that delivers or ends the walk
  };

  struct DataSet {
    std::string id;  // CP932, cut to fit the record's identifier field
    int32_t number = 0;
    std::string company;  // CP932
    int32_t fiscalStart = 0;
    int32_t fiscalEnd = 0;
    std::optional<int16_t> closingDay;  // absent: follows from the fiscal year's last day
    bool costOfGoodsManufactured = false;
    bool interimClosing = false;
    int16_t introMonth = 0;
    bool companiesAct = false;
    bool taxReadable = true;
    bool taxFlag = false;
    std::vector<Account> accounts;
    std::optional<std::string> statement;      // saved texts, CP932
    std::optional<std::string> notesSettings;
    std::optional<std::string> notesText;
    Faults faults;
    Latency latency;
  };

  std::string packageName;  // CP932
  int32_t linkInitiate = 0;
  int32_t linkExpSysLink = 0;
  std::string outputFolder;    // CP932, as written
  std::string settingsFolder;  // CP932, as written
  std::string currentUser;     // CP932
  std::string trace;           // UTF-8 file name; empty = no trace
  std::vector<User> users;
  std::vector<DataSet> dataSets;

  const User* FindUser(const std::string& id) const;
  const DataSet* FindDataSetById(const std::string& id) const;
  const DataSet* FindDataSetByNumber(int32_t number) const;
  // The data set whose number is the current user's second selection number.
  const DataSet* SelectedDataSet() const;
};
