#include "SyntheticBook.h"

#include <cstdint>
#include <cstring>

namespace synthetic_book {
namespace {

constexpr char kDataId[] = "D001";
constexpr int32_t kDataNumber = 1;
constexpr int32_t kFiscalStart = 20240401;
constexpr int32_t kFiscalEnd = 20250331;
constexpr int kSlots = 15;
// Nature codes cycle through this many variants of a section's code; the low byte keeps every
// variant inside its own section and outside every other one.
constexpr uint32_t kNatureVariants = 200;

struct Heading {
  const char* name;
  const char* nature;
  const char* side;
};

const Heading kHeadings[kHeadingRows] = {
    {u8"【資産の部】", "0x80800000", "debit"},
    {u8"流動資産", "0x80880000", "debit"},
    {u8"【負債の部】", "0x80400000", "credit"},
    {u8"流動負債", "0x80480000", "credit"},
    {u8"売上高", "0x40888000", "credit"},
    {u8"販売費及び一般管理費", "0x40882000", "debit"},
    {u8"《売上総利益》", "0x40880008", "credit"},
    {u8"《営業利益》", "0x40880000", "credit"},
};

struct Section {
  const char* name;
  uint32_t firstNature;
  const char* side;
};

// Items go round these four, so every statement section grows with the book.
const Section kSections[] = {
    {u8"売掛金", 0x80880001u, "debit"},
    {u8"買掛金", 0x80480001u, "credit"},
    {u8"売上高", 0x40888001u, "credit"},
    {u8"広告宣伝費", 0x40882001u, "debit"},
};

void AppendHex(std::string& out, uint32_t value) {
  static const char kDigits[] = "0123456789abcdef";
  out += "\"0x";
  for (int shift = 28; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xFu];
  out += '"';
}

// Whole units, with a fraction on some, so that the exact decimal reading is exercised too.
void AppendAmount(std::string& out, uint64_t units, bool fraction) {
  out += '"';
  out += std::to_string(units);
  if (fraction) out += ".25";
  out += '"';
}

// One side's 15 slots: the brought-forward slot, twelve months and the two adjustments. Every
// fifth account uses all 15; the others leave the adjustments empty.
void AppendSlots(std::string& out, std::size_t index, uint64_t base, bool main) {
  const bool allSlots = index % 5 == 0;
  out += '[';
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slot != 0) out += ',';
    uint64_t units = 0;
    if (slot <= 12 || allSlots) units = main ? base + static_cast<uint64_t>(slot) * 37u : base / 10u + slot;
    AppendAmount(out, units, units != 0 && (index + static_cast<std::size_t>(slot)) % 7 == 0);
  }
  out += ']';
}

void AppendAccount(std::string& out, int32_t code, const std::string& name, uint32_t nature, const char* side,
                   int kind, std::size_t index) {
  const bool debitSide = std::strcmp(side, "debit") == 0;
  const uint64_t base = 1000u + (index * 7919u) % 90000u;
  out += "{\"code\":";
  out += std::to_string(code);
  out += ",\"name\":\"";
  out += name;
  out += "\",\"kind\":";
  out += std::to_string(kind);
  out += ",\"side\":\"";
  out += side;
  out += "\",\"nature\":";
  AppendHex(out, nature);
  out += ",\"set0\":{\"debit\":";
  AppendSlots(out, index, base, debitSide);
  out += ",\"credit\":";
  AppendSlots(out, index, base, !debitSide);
  out += "}}";
}

uint32_t ParseHex(const char* text) { return static_cast<uint32_t>(std::stoul(text, nullptr, 16)); }

}  // namespace

std::string StandinJson(std::size_t accountCount) {
  std::string out;
  out.reserve(accountCount * 520 + 1024);
  out += "{\"currentUser\":\"u1\",\"users\":[{\"id\":\"u1\",\"selectNo2\":";
  out += std::to_string(kDataNumber);
  out += "}],\"dataSets\":[{\"id\":\"";
  out += kDataId;
  out += "\",\"number\":";
  out += std::to_string(kDataNumber);
  out += u8",\"company\":\"株式会社ベンチ商事\",\"fiscalStart\":";
  out += std::to_string(kFiscalStart);
  out += ",\"fiscalEnd\":";
  out += std::to_string(kFiscalEnd);
  out += ",\"costOfGoodsManufactured\":true,\"accounts\":[";
  std::size_t written = 0;
  for (const Heading& heading : kHeadings) {
    if (written == accountCount) break;
    if (written != 0) out += ',';
    AppendAccount(out, static_cast<int32_t>(100 + written), heading.name, ParseHex(heading.nature), heading.side, 2,
                  written);
    ++written;
  }
  for (std::size_t item = 0; written < accountCount; ++item, ++written) {
    const Section& section = kSections[item % 4];
    const std::size_t number = item / 4;
    std::string name = section.name;
    // Brackets that the labels drop, and now and then a character the XML must escape.
    name += u8"（" + std::to_string(number) + (item % 16 == 0 ? "&" : "") + u8"）";
    const uint32_t nature = section.firstNature + static_cast<uint32_t>(number % kNatureVariants);
    out += ',';
    AppendAccount(out, static_cast<int32_t>(1000 + item), name, nature, section.side, item % 9 == 0 ? 3 : 0, written);
  }
  out += "]}]}";
  return out;
}

StDATAINFO DataInfo() {
  StDATAINFO data;
  std::memset(&data, 0, sizeof(data));
  std::strcpy(data.szDataID, kDataId);
  data.lDataNo = kDataNumber;
  std::strcpy(data.szCompanyName, "株式会社ベンチ商事");
  data.lStartDate = kFiscalStart;
  data.lEndDate = kFiscalEnd;
  data.lCostReport = 1;
  return data;
}

}  // namespace synthetic_book
