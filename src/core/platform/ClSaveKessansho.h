#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

class ClSetMgr;
class ClOptLink;

// Saved data of a data set, bound like the set objects.
class ClSaveBase {
public:
  virtual ~ClSaveBase();
  int32_t AttachSetMgr(ClSetMgr* pSetMgr);
  int32_t SetCurDataID(const char* pszDataID);
  int32_t AttachOptLink(ClOptLink* pOptLink);

protected:
  char m_szDataID[16] = {};
};

// The saved financial-statement settings and notes text.
class ClSaveKessansho : public ClSaveBase {
public:
  enum _SaveKessanshoDataType02_DataKind {
    DataKind_Statement = 0,
    DataKind_NotesSettings = 100,
    DataKind_NotesText = 1000,
  };

  ClSaveKessansho();
  ~ClSaveKessansho() override;

  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;

  // 0 and a zero-terminated text in *ppBuffer, which the caller frees with CoTaskMemFree.
  int32_t GetDataType02(int16_t sKind, unsigned char** ppBuffer, int32_t* plLength);
};
