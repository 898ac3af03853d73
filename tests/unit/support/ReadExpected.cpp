/*
 * Reads the named file whole in binary mode, so its line ends stay as stored.
 */
#include "ReadExpected.h"

#include <fstream>
#include <iterator>

std::string ReadExpected(const std::string& name) {
  std::ifstream file(std::string(BEL_TEST_DATA) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
