/*
 * Declares the account-sum iterator. It is bound to a set manager, a data-set ID and an option
 * link, then readied with a sum type, a department choice, a display choice, find conditions and a
 * period choice. It is then walked record by record through MoveNext, which answers kMoveNextEnd
 * once no record is left.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

class ClSetMgr;
class ClOptLink;
struct StFINDINFO;
struct StBUMONINFO;
struct StKAMOKUSUMINFO;

// Answer of MoveNext when no record is left.
constexpr int32_t kMoveNextEnd = 5000;

// The account-sum iterator.
class ClRuleKamoku {
public:
  enum _RuleKamokuSumType_Base { RuleKamokuSumType_Base = 1 };
  enum _RuleKamokuSumType_Bmn { RuleKamokuSumType_BmnNone = 0 };
  enum _RuleKamokuSumType_Disptype { RuleKamokuSumType_DispAll = 0 };
  enum _RuleKamokuSumType_Past { RuleKamokuSumType_Current = 0 };

  ClRuleKamoku();
  virtual ~ClRuleKamoku();

  // Creation answers null when the library cannot make the object.
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;

  int32_t AttachSetMgr(ClSetMgr* pSetMgr);
  int32_t SetCurDataID(const char* pszDataID);
  int32_t AttachOptLink(ClOptLink* pOptLink);
  int32_t MoveReady(int16_t sBase, int16_t sBmn, int16_t sDisptype, const StFINDINFO* pFind,
                    const StBUMONINFO* pBumon, int16_t sPast);
  int32_t GetSumCount(int32_t* plCount);
  int32_t SetMovePos(int32_t lPos);
  int32_t MoveNext(StKAMOKUSUMINFO* pInfo);
  int32_t MoveFinish();

private:
  // Sixteen bytes, the same size as the data-set identifier in StDATAINFO.
  char m_szDataID[16] = {};
  int32_t m_lPos = 0;
};
