#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ClStandinMessageBox.h"
#include "ClStandinModel.h"

// A data manager with two data sets; the user's selection is the second one (number 12).
inline const std::string kTwoDataSets = u8R"({
  "packageName": "Kivora",
  "folders": { "output": "C:\\out\\", "settings": "C:\\データ表" },
  "currentUser": "u1",
  "users": [ { "id": "u1", "selectNo1": 3, "selectNo2": 12 }, { "id": "u2", "selectNo2": 11 } ],
  "dataSets": [
    { "id": "D011", "number": 11, "company": "前期", "fiscalStart": 20230401, "fiscalEnd": 20240331,
      "consumptionTax": { "readable": false } },
    { "id": "D012", "number": 12, "company": "表計算株式会社", "fiscalStart": 20240401, "fiscalEnd": 20250331,
      "costOfGoodsManufactured": true, "interimClosing": true, "introMonth": 99, "companiesAct": true,
      "consumptionTax": { "flag": true },
      "accounts": [
        { "code": 111, "name": "現金", "altName": "げんきん", "kind": -3, "side": "debit", "nature": "0x80880000",
          "set0": { "debit": ["1200000", "35000.5"], "credit": ["0", "-0.0001"] },
          "set1": { "credit": ["7"] } },
        { "code": 214748, "name": "売上高", "side": "credit",
          "set0": { "credit": ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"] } },
        { "code": 0 }
      ],
      "saved": { "statement": "貸借対照表", "notesText": "" } }
  ]
})";

// Every test starts from a fresh process state and leaves one behind.
class StandinTest : public ::testing::Test {
protected:
  // The model is one instance for the whole process, so each test starts by resetting it. Clearing
  // the last message box means a test sees only the boxes it raised itself.
  void SetUp() override {
    ClStandinModel::Instance().Reset();
    ClStandinMessageBox::ClearLast();
  }
  void TearDown() override { ClStandinModel::Instance().Reset(); }

  // A failed load records a fatal failure carrying FailureReason(). gtest's ASSERT returns only
  // from this helper, so the calling test keeps running unless it checks for the failure.
  static void Load(const std::string& json) {
    ClStandinModel::Instance().LoadFromText(json);
    ASSERT_TRUE(ClStandinModel::Instance().IsLoaded()) << ClStandinModel::Instance().FailureReason();
  }
};

// A folder of its own under the system's temporary folder, removed with its files.
class TempFolder {
public:
  TempFolder() {
    // mkdtemp fills in the XXXXXX inside the string's own buffer. If it fails, m_path stays empty,
    // the destructor skips rmdir, and later names are used as given.
    std::string pattern = "/tmp/standin-test-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern + "/";
  }
  ~TempFolder() {
    // Files go first because rmdir removes only an empty folder, so an untracked file leaves the
    // folder behind.
    for (const std::string& file : m_files) std::remove(file.c_str());
    if (!m_path.empty()) rmdir(m_path.c_str());
  }
  // Without a copy, no two objects ever remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return m_path; }
  // The file is tracked before it is written, and binary mode keeps the bytes exact. The temporary
  // stream closes at the end of its statement, so the file is complete when the path is returned.
  std::string Write(const std::string& name, const std::string& contents) {
    const std::string file = Track(name);
    std::ofstream(file, std::ios::binary) << contents;
    return file;
  }
  // A file some code under test will create.
  std::string Track(const std::string& name) {
    // The path is only recorded, for example "/tmp/standin-test-abc123/" + "out.xml", and removed
    // later by the destructor.
    m_files.push_back(m_path + name);
    return m_files.back();
  }

private:
  std::string m_path;
  std::vector<std::string> m_files;
};

// getline drops each '\n', but in binary mode a '\r' stays at the end of each line of a CRLF file.
// An unreadable file gives no lines.
inline std::vector<std::string> ReadLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
