#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "aggregate/AggregationPeriod.h"
#include "aggregate/ClAccountRowList.h"
#include "aggregate/ClAggregator.h"
#include "aggregate/StACCOUNTSUM.h"
#include "conditions/FiscalYear.h"
#include "conditions/ExportPeriod.h"
#include "conditions/PeriodConditions.h"
#include "platform/StDATAINFO.h"
#include "platform/StFINDINFO.h"
#include "progress/ClProgressTarget.h"
#include "text/Cp932Convert.h"
#include "ClStandinModel.h"
#include "LiveHeap.h"
#include "RecordingProgress.h"
#include "RecordingRunTrace.h"
#include "TraceLines.h"

namespace {

using nlohmann::json;

// Row amounts are in ten-thousandths of a unit: a posting of "100" is expected as 100 * kUnit =
// 1000000, and account 123 shows up with code 1230000.
constexpr int64_t kUnit = 10000;

// An account with whole-unit amounts per slot: {slot, debit, credit}.
struct Posting {
  int slot;
  const char* debit;
  const char* credit;
};

// Both sides get 15 slots of "0" before the postings overwrite theirs. By the tests below, slot 0
// is the amount brought forward, slots 1 to 12 the months, 13 the closing adjustment and 14 the
// interim adjustment.
json Account(int code, const char* name, const char* nature, const char* side, std::vector<Posting> postings,
             int kind = 0) {
  json debit = json::array();
  json credit = json::array();
  for (int k = 0; k < 15; ++k) {
    debit.push_back("0");
    credit.push_back("0");
  }
  for (const Posting& p : postings) {
    debit[p.slot] = p.debit;
    credit[p.slot] = p.credit;
  }
  return {{"code", code}, {"name", cp932::ToUtf8(name)}, {"kind", kind}, {"side", side}, {"nature", nature},
          {"set0", {{"debit", debit}, {"credit", credit}}}};
}

// Dates are yyyymmdd; the default is an April-to-March year without interim closing. trace makes
// the model write trace.txt, which TraceCount reads.
struct Book {
  int32_t fiscalStart = 20240401;
  int32_t fiscalEnd = 20250331;
  bool interim = false;
  int introMonth = 0;
  json accounts = json::array();
  json faults = json::object();
  bool trace = true;
};

class AggregatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    char folder[] = "/tmp/aggregatorXXXXXX";
    // mkdtemp replaces the Xs in place, so folder must be a writable array.
    ASSERT_NE(nullptr, mkdtemp(folder));
    m_folder = folder;
    m_progress.calls.clear();
  }
  void TearDown() override {
    ClStandinModel::Instance().Reset();
    // Only trace.txt is removed, so rmdir succeeds only if nothing else was written into the
    // folder.
    std::remove((m_folder + "/trace.txt").c_str());
    rmdir(m_folder.c_str());
  }

  // Loads the book and aggregates the labels start to end; the result of Aggregate.
  bool Run(const Book& book, int16_t start, int16_t end, int taxFlag = 0) {
    Load(book, start, end);
    // taxFlag 1 makes the aggregation read amount set 1 instead of set 0.
    return m_aggregator.Aggregate(taxFlag, m_find, m_period);
  }

  void Load(const Book& book, int16_t start, int16_t end) {
    json data = {{"id", "D012"},       {"number", 12},
                 {"company", u8"試験"},  {"fiscalStart", book.fiscalStart},
                 {"fiscalEnd", book.fiscalEnd}, {"interimClosing", book.interim},
                 {"introMonth", book.introMonth}, {"accounts", book.accounts},
                 {"faults", book.faults}};
    // The current user's selectNo2 equals the data set's number, 12.
    json standin = {{"currentUser", "u1"},
                    {"trace", "trace.txt"},
                    {"users", json::array({{{"id", "u1"}, {"selectNo2", 12}}})},
                    {"dataSets", json::array({data})}};
    if (!book.trace) standin.erase("trace");
    ClStandinModel::Instance().LoadFromText(standin.dump(), m_folder);
    // The struct is zeroed first, so every field the test does not set is 0.
    std::memset(&m_data, 0, sizeof(m_data));
    m_data.lStartDate = book.fiscalStart;
    m_data.lEndDate = book.fiscalEnd;
    m_data.lInterimClosing = book.interim ? 1 : 0;
    m_data.sIntroMonth = static_cast<int16_t>(book.introMonth);
    // As the export makes them: the months placed in the fiscal year once, the find conditions
    // made from that period.
    const FiscalYear year = GetFiscalMonths(book.fiscalStart, book.fiscalEnd);
    // start and end are calendar months: with an April start, 4 is slot 1, 7 is slot 4 and 3 is
    // slot 12, so 4 to 3 is the whole year.
    const std::optional<MonthPlaces> places = GetMonthIndexes(year, start, end);
    ASSERT_TRUE(places.has_value()) << start << " to " << end;
    m_period = MakeAggregationPeriod(*places, m_data.lInterimClosing, m_data.sIntroMonth);
    m_find = BuildFindInfo(m_period);
  }

  std::vector<std::string> Trace() const { return TraceLines(m_folder); }

  int TraceCount(const std::string& call) const {
    int count = 0;
    // rfind at position 0 is a prefix test: only lines that begin with call are counted.
    for (const std::string& line : Trace()) count += line.rfind(call, 0) == 0 ? 1 : 0;
    return count;
  }

  // Fields of the byte-packed row are copied before a check binds a reference to them.
  const StACCOUNTSUM& Row(std::size_t index) const { return m_rows[index]; }

  std::string m_folder;
  RecordingProgress m_progress;
  ClAccountRowList m_rows;
  StDATAINFO m_data;
  StFINDINFO m_find;
  AggregationPeriod m_period;
  // Declared after m_rows and m_progress, so both exist when the aggregator is constructed with
  // them.
  ClAggregator m_aggregator{m_rows, &m_progress};
};

struct BalanceCase {
  const char* name;
  const char* nature;
  const char* side;
  int introMonth;
  int16_t start;
  int16_t end;
  int64_t opening;
  int64_t period;
  int64_t closing;
};

TEST_F(AggregatorTest, OpeningPeriodAndClosingBalances) {
  // Slot 0 brought forward 100; month 1 debit 30; month 2 credit 50; month 3 debit 7;
  // month 4 credit 1; the closing adjustment debit 1000; the interim adjustment debit 5000.
  const std::vector<Posting> postings = {{0, "100", "0"}, {1, "30", "0"},   {2, "0", "50"},
                                         {3, "7", "0"},   {4, "0", "1"},    {13, "1000", "0"},
                                         {14, "5000", "0"}};
  // Worked: the whole year sums months 1 to 12 and the closing adjustment, 30 - 50 + 7 - 1 + 1000
  // = 986, on top of the 100 brought forward; the interim slot stays out without interim closing.
  // Start 7 opens with 100 + 30 - 50 + 7 = 87. Credit-side natures give the same figures negated.
  const BalanceCase cases[] = {
      // Balance-sheet accounts open with every slot before the start.
      {"debit side, whole year", "0x80880001", "debit", 0, 4, 3, 100, 986, 1086},
      {"credit side, whole year", "0x80480001", "credit", 0, 4, 3, -100, -986, -1086},
      {"debit side, months 1 to 2", "0x80880001", "debit", 0, 4, 5, 100, -20, 80},
      {"credit side, months 1 to 2", "0x80480001", "credit", 0, 4, 5, -100, 20, -80},
      {"balance sheet from month 4", "0x80880001", "debit", 0, 7, 7, 87, -1, 86},
      // Income-statement accounts open with slot 0 only when the period starts at the beginning.
      {"income statement from month 1", "0x40882001", "debit", 0, 4, 5, 100, -20, 80},
      {"income statement from month 4", "0x40882001", "debit", 0, 7, 7, 0, -1, -1},
      {"introduction month 4, start 4", "0x40882001", "debit", 4, 7, 7, 100, -1, 99},
      {"introduction month 4, start 5", "0x40882001", "debit", 4, 8, 8, 0, 0, 0},
  };
  for (const BalanceCase& c : cases) {
    Book book;
    // With introduction month 4, a period starting at month 4 opens an income-statement account
    // with slot 0. Starting at month 5, it gets neither slot 0 nor any posting, hence all zeros.
    book.introMonth = c.introMonth;
    book.accounts.push_back(Account(111, "現金", c.nature, c.side, postings));
    ASSERT_TRUE(Run(book, c.start, c.end)) << c.name;
    ASSERT_EQ(1u, m_rows.size()) << c.name;
    EXPECT_EQ(c.opening * kUnit, int64_t{Row(0).openingBalance}) << c.name;
    EXPECT_EQ(c.period * kUnit, int64_t{Row(0).periodAmount}) << c.name;
    EXPECT_EQ(c.closing * kUnit, int64_t{Row(0).closingBalance}) << c.name;
    // Each case starts from an empty row list, so the size check sees only its own row.
    m_rows.Clear();
  }
}

TEST_F(AggregatorTest, AdjustmentPeriodsJoinTheRangesThatAskForThem) {
  struct AdjustmentCase {
    const char* name;
    int32_t fiscalEnd;
    bool interim;
    int16_t start;
    int16_t end;
    int64_t closing;
  };
  // Month 6 debit 6, closing adjustment debit 1000, interim adjustment debit 50000.
  const AdjustmentCase cases[] = {
      {"year end without interim closing", 20250331, false, 4, 3, 1006},
      {"month 6 of a year with interim closing", 20250331, true, 4, 9, 50006},
      {"month 6 of a year without interim closing", 20250331, false, 4, 9, 6},
      {"six-month year with interim closing", 20240930, true, 4, 9, 51006},
      {"a range that ends before the year end", 20250331, false, 4, 2, 6},
  };
  // Worked: the year end adds the closing adjustment, 6 + 1000. Month 6 of a year with interim
  // closing adds the interim one, 6 + 50000. A six-month year ending in September with interim
  // closing reaches both, 6 + 1000 + 50000 = 51006. A range ending at month 11 adds neither.
  for (const AdjustmentCase& c : cases) {
    Book book;
    book.fiscalEnd = c.fiscalEnd;
    book.interim = c.interim;
    book.accounts.push_back(Account(111, "現金", "0x80880001", "debit", {{6, "6", "0"}, {13, "1000", "0"}, {14, "50000", "0"}}));
    ASSERT_TRUE(Run(book, c.start, c.end)) << c.name;
    EXPECT_EQ(c.closing * kUnit, int64_t{Row(0).closingBalance}) << c.name;
    m_rows.Clear();
  }
}

TEST_F(AggregatorTest, BroughtForwardGoesToTheLastIncomeStatementLine) {
  Book book;
  // The kind-1 net-assets record carries 700 on the credit side of slot 0. The two kind-2 records
  // follow it, and 901 is the last of them.
  book.accounts.push_back(Account(310, "前期繰越", "0x80202010", "credit", {{0, "0", "700"}}, 1));  // kind 1: no row
  book.accounts.push_back(Account(900, "繰越利益A", "0x40200020", "credit", {{1, "0", "5"}}, 2));
  book.accounts.push_back(Account(901, "繰越利益B", "0x40200020", "credit", {{1, "0", "9"}}, 2));
  book.accounts.push_back(Account(902, "売上", "0x40888001", "credit", {{1, "0", "3"}}));
  // Starting with month 1 there is nothing to carry.
  ASSERT_TRUE(Run(book, 4, 3));
  ASSERT_EQ(3u, m_rows.size());
  // Row(1) is account 901: its month-1 credit of 9, with nothing carried.
  EXPECT_EQ(9 * kUnit, int64_t{Row(1).closingBalance});
  m_rows.Clear();
  // From month 2 on, the later line gets the opening balance of the net-assets account.
  ASSERT_TRUE(Run(book, 5, 3));
  ASSERT_EQ(3u, m_rows.size()) << "a kind-1 record makes no row";
  EXPECT_EQ(0, int64_t{Row(0).closingBalance});
  // Starting at month 2, both kind-2 rows have no amounts of their own; the 700 lands only on
  // 901's closing balance.
  EXPECT_EQ((0 + 700) * kUnit, int64_t{Row(1).closingBalance});
  EXPECT_EQ(0, int64_t{Row(1).openingBalance});
  EXPECT_EQ(0, int64_t{Row(1).periodAmount}) << "only the closing balance changes";
}

TEST_F(AggregatorTest, RowsCarryTheRecordsFields) {
  Book book;
  const std::string longName = "a売掛金残高確認用の長い名前の勘定科目";  // 37 bytes
  // The amount "12.3456" keeps its four decimals and is expected as a closingBalance of 123456
  // ten-thousandths.
  json account = Account(123, longName.c_str(), "0x80880002", "debit", {{1, "12.3456", "0"}}, 3);
    account["altName"] = u8"略称";
  book.accounts.push_back(account);
  book.accounts.push_back(Account(124, "x", "0x80880003", "debit", {}, -3));
  ASSERT_TRUE(Run(book, 4, 3));
  ASSERT_EQ(2u, m_rows.size());
  const StACCOUNTSUM& row = Row(0);
  EXPECT_EQ(123 * kUnit, int32_t{row.accountCode});
  EXPECT_STREQ("a売掛金残高確認用の長い名前の", row.formalName);  // 29 bytes: the 15th character does not fit
  EXPECT_STREQ("略称", row.altName);
  EXPECT_EQ(0x80880002u, uint32_t{row.natureCode});
  EXPECT_EQ(3, int16_t{row.kind});
  EXPECT_EQ(123456, int64_t{row.closingBalance});
  EXPECT_EQ(-3, int16_t{Row(1).kind}) << "the kind byte is sign-extended";
}

TEST_F(AggregatorTest, TaxFlagSelectsAmountSetOneForDebitsAndCredits) {
  // Tax-included books keep both sides in amount set 1: sales and liabilities come from its
  // credits just as assets and expenses come from its debits.
  struct TaxCase {
    const char* name;
    const char* nature;
    const char* side;
    int taxFlag;
    int64_t closing;
  };
  const TaxCase cases[] = {
      {"asset, tax excluded", "0x80880001", "debit", 0, 10 - 3},
      {"asset, tax included", "0x80880001", "debit", 1, 11 - 5},
      {"sales, tax excluded", "0x40888001", "credit", 0, 3 - 10},
      {"sales, tax included", "0x40888001", "credit", 1, 5 - 11},
      {"liability, tax excluded", "0x80480001", "credit", 0, 3 - 10},
      {"liability, tax included", "0x80480001", "credit", 1, 5 - 11},
  };
  for (const TaxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Book book;
    json account = Account(111, "科目", c.nature, c.side, {{1, "10", "3"}});
    // Set 0 holds debit 10 and credit 3 in month 1; set 1 is its copy with 11 and 5. A debit
    // nature closes at debit minus credit, a credit nature at the negation. With no slot 0, the
    // period amount equals the closing balance.
    json set1 = account["set0"];
    set1["debit"][1] = "11";
    set1["credit"][1] = "5";
    account["set1"] = set1;
    book.accounts.push_back(account);
    m_rows.Clear();
    ASSERT_TRUE(Run(book, 4, 3, c.taxFlag));
    ASSERT_EQ(1u, m_rows.size());
    EXPECT_EQ(c.closing * kUnit, int64_t{Row(0).closingBalance});
    EXPECT_EQ(c.closing * kUnit, int64_t{Row(0).periodAmount});
  }
}

TEST_F(AggregatorTest, ProgressAndLibraryCallsOfAWholeWalk) {
  Book book;
  book.accounts.push_back(Account(1, "a", "0x80880001", "debit", {}));
  book.accounts.push_back(Account(2, "b", "0x80880002", "debit", {}));
  ASSERT_TRUE(Run(book, 4, 3));
  // One "cycle" per record, two here, comes between the count step and WalkFinished. A whole walk
  // ends the library's movement once and deletes the rule object once.
  const std::vector<std::string> expected = {StepCall(EnRunPhase::AggregationEntered),
                                             StepCall(EnRunPhase::SumObjectReady),
                                             StepCall(EnRunPhase::RecordCountKnown),
                                             "cycle",
                                             "cycle",
                                             StepCall(EnRunPhase::WalkFinished)};
  EXPECT_EQ(expected, m_progress.calls);
  EXPECT_EQ(1, TraceCount("MoveFinish"));
  EXPECT_EQ(1, TraceCount("delete ClRuleKamoku"));
}

TEST_F(AggregatorTest, EmptyBookSucceedsWithoutRows) {
  Book book;
  ASSERT_TRUE(Run(book, 4, 3));
  EXPECT_TRUE(m_rows.empty());
  EXPECT_EQ(StepCall(EnRunPhase::WalkFinished), m_progress.calls.back());
  EXPECT_EQ(1, TraceCount("MoveFinish"));
}

struct FaultCase {
  const char* name;
  json faults;
  std::size_t rows;
  // Whether the rule object survives the failure, so that a later Aggregate can reuse it.
  bool ruleKept;
  std::string traced;  // the run's trace line: the call and what it answered
};

TEST_F(AggregatorTest, LibraryFailuresFailTheAggregation) {
  const FaultCase cases[] = {
      {"rule object cannot be made", {{"ruleCreateFails", true}}, 0, false, "Bel: out of memory: ClRuleKamoku"},
      {"count fails", {{"sumCountError", 7}}, 0, true,
       "Bel: library call failed (library answered 7): ClRuleKamoku::GetSumCount"},
      {"position fails", {{"setMovePosError", -8}}, 0, true,
       "Bel: library call failed (library answered -8): ClRuleKamoku::SetMovePos"},
      {"third record fails", {{"moveNextFailAt", 2}, {"moveNextError", 12}}, 2, true,
       "Bel: library call failed (library answered 12): ClRuleKamoku::MoveNext, record 2"},
  };
  for (const FaultCase& c : cases) {
    Book book;
    book.faults = c.faults;
    // Four records, each with a month-1 debit, so the third record's failure leaves the rows of
    // records 0 and 1.
    for (int i = 0; i < 4; ++i) book.accounts.push_back(Account(i + 1, "a", "0x80880001", "debit", {{1, "1", "0"}}));
    // Holds only the run-trace lines reported after it is made; each case makes its own.
    RecordingRunTrace trace;
    EXPECT_FALSE(Run(book, 4, 3)) << c.name;
    EXPECT_EQ(std::vector<std::string>{c.traced}, trace.lines) << c.name;
    EXPECT_EQ(c.rows, m_rows.size()) << c.name;
    EXPECT_EQ(0, TraceCount("MoveFinish")) << c.name;
    EXPECT_EQ(0, TraceCount("delete ClRuleKamoku")) << c.name << ": the rule object is kept after a failure";
    // Skipped when the rule object could not be made in the first place.
    if (c.ruleKept) {
      // A later call reuses the held rule object.
      const int made = TraceCount("new ClRuleKamoku");
      // The faults stay loaded, so this call fails again; its result is ignored and only the count
      // of constructions is compared.
      static_cast<void>(m_aggregator.Aggregate(0, m_find, m_period));
      EXPECT_EQ(made, TraceCount("new ClRuleKamoku")) << c.name;
    }
    m_rows.Clear();
  }
}

TEST_F(AggregatorTest, OverflowFailsTheAggregationInsteadOfEndingTheProgram) {
  Book book;
  // 10^14 whole units brought forward plus one more unit reaches the checked bound.
  book.accounts.push_back(Account(1, "巨額", "0x80880001", "debit", {{0, "99999999999999", "0"}, {1, "1", "0"}}));
  book.accounts.push_back(Account(2, "後続", "0x80880002", "debit", {{1, "1", "0"}}));
  // Start 5 opens with slot 0 and month 1: 99999999999999 + 1 whole units is 10^18
  // ten-thousandths, the bound PlusWithinBookLimit refuses on reaching. The first account fails,
  // and no row is left.
  EXPECT_FALSE(Run(book, 5, 3));
  EXPECT_EQ(0u, m_rows.size());
}

TEST_F(AggregatorTest, OverflowIsTracedWithTheAccountTheBooksCannotHold) {
  Book book;
  // A sound account before the large one shows that the trace names only the failing record.
  book.accounts.push_back(Account(7, "前", "0x80880001", "debit", {{1, "1", "0"}}));
  book.accounts.push_back(Account(1234, "巨額", "0x80880001", "debit", {{0, "99999999999999", "0"}, {1, "1", "0"}}));
  book.accounts.push_back(Account(2, "後続", "0x80880002", "debit", {{1, "1", "0"}}));
  RecordingRunTrace trace;
  EXPECT_FALSE(Run(book, 5, 3));
  // By the code the user knows the account by, not the record's scaled one.
  EXPECT_EQ(std::vector<std::string>{"Bel: aggregation refused: amount beyond what the books hold: account 1234"},
            trace.lines);
}

TEST_F(AggregatorTest, AFailingMovementLosesNoRow) {
  if (!LiveHeapIsExact()) GTEST_SKIP() << "the heap count needs GLIBC_TUNABLES=glibc.malloc.tcache_count=0";
  // Opening -9*10^18 and closing +1.2*10^18 ten-thousandths: both fit, their difference does not.
  Book book;
  book.trace = false;  // the trace's own buffers would blur the heap count
  book.accounts.push_back(Account(1, "前", "0x80880001", "debit", {{1, "1", "0"}}));
  // Worked: the opening is a credit of 9*10^14 whole units, or -9*10^18 ten-thousandths. Month 1
  // nets 9.2*10^14 + 10^14 = 1.02*10^15, closing at 1.2*10^18. The period amount would then be
  // 1.02*10^19, beyond the int64_t maximum of about 9.22*10^18.
  book.accounts.push_back(Account(2, "巨額", "0x80880002", "debit",
                                  {{0, "0", "900000000000000"}, {1, "920000000000000", "-100000000000000"}}));
  EXPECT_FALSE(Run(book, 4, 3));
  ASSERT_EQ(1u, m_rows.size());
  // The row of account 1, made before the failure, stays: code 1 * kUnit.
  EXPECT_EQ(10000, int32_t{Row(0).accountCode});
  // The same aggregation twice more, now that every lazily made library object exists: the
  // second time the heap holds exactly what it held before, plus the one row in the list.
  std::size_t growth = 0;
  for (int round = 0; round < 2; ++round) {
    m_rows.Clear();
    Load(book, 4, 3);
    const std::size_t before = LiveHeapBytes();
    EXPECT_FALSE(m_aggregator.Aggregate(0, m_find, m_period));
    ASSERT_EQ(1u, m_rows.size());
    // The row is dropped before the second reading, so a failing call that keeps nothing behind
    // leaves growth at 0.
    m_rows.Clear();
    growth = LiveHeapBytes() - before;
  }
  EXPECT_EQ(0u, growth);
}

TEST_F(AggregatorTest, PeriodsOutsideTheFiscalMonthsFail) {
  // A book that aggregates over its months: slot 13 holds the closing adjustments and slot 0
  // the opening balance, neither of them a month.
  Book book;
  book.accounts.push_back(Account(111, "現金", "0x80880001", "debit", {{1, "10", "0"}, {13, "5", "0"}}));
  Load(book, 4, 3);
  // The same book succeeds over the whole year first, so each refusal below comes from the slots
  // alone.
  ASSERT_TRUE(m_aggregator.Aggregate(0, m_find, m_period));
  m_rows.Clear();
  for (int16_t bad : {int16_t(0), int16_t(13), int16_t(-1), int16_t(15)}) {
    RecordingRunTrace trace;
    // Slots 0, 13, -1 and 15 are tried as the start with end 12, then as the end with start 1;
    // m_find stays as the whole-year load made it.
    AggregationPeriod period = m_period;
    period.startIndex = bad;
    period.endIndex = 12;
    EXPECT_FALSE(m_aggregator.Aggregate(0, m_find, period)) << bad;
    period.startIndex = 1;
    period.endIndex = bad;
    EXPECT_FALSE(m_aggregator.Aggregate(0, m_find, period)) << bad;
    const std::string refused = "Bel: aggregation refused: months outside the fiscal year: slots ";
    const std::vector<std::string> expected = {refused + std::to_string(bad) + " to 12",
                                               refused + "1 to " + std::to_string(bad)};
    EXPECT_EQ(expected, trace.lines);
  }
  EXPECT_TRUE(m_rows.empty());
}

}  // namespace
