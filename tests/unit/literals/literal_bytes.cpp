// Prints the bytes of one literal in hex, so that two builds' conversions of it can be compared.
// Its characters are those converters disagree on: 髙, ＂ and ⅰ lie in code page 932 twice (the
// NEC-selected and the IBM extensions), ∵ and ￢ three times (JIS row 2 as well), ㈱ only in the
// NEC row 13, and — is 815C to glibc and Windows but unknown to Python's cp932 codec.
#include <cstdio>

namespace {
const char kLiteral[] = "髙＂ⅰ∵￢㈱—決算書";
}  // namespace

int main() {
  for (unsigned i = 0; i + 1 < sizeof kLiteral; ++i) {
    std::printf("%02X ", static_cast<unsigned char>(kLiteral[i]));
  }
  std::printf("\n");
  return 0;
}
