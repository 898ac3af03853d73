#pragma once
#include <string>

// The bytes of an expected document of the test's data folder, exactly as stored; empty when it
// cannot be read. The folder is the test target's (BEL_TEST_DATA, where ReadExpected.cpp is
// compiled), so a test names only the file.
std::string ReadExpected(const std::string& name);
