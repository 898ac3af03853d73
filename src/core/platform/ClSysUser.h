#pragma once
#include <cstdint>

// The user signed in to the accounting application.
class ClSysUser {
public:
  // Writes the user ID into a buffer of kUserIdBytes bytes.
  int32_t GetCurUserID(char* pszUserID);
  // The user's two selection numbers; the second is the data number of the selected data set.
  int32_t GetSelectedNo(const char* pszUserID, int32_t* plSelectNo1, int32_t* plSelectNo2);

  static constexpr int kUserIdBytes = 65;
};
