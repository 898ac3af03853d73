#pragma once
#include <cstdint>
#include <string>

// The user signed in to the accounting application and the selection the application keeps
// for that user; the second selection number is the data number of the selected data set.
struct CurrentUser {
  std::string userId;
  int32_t selectNo1 = 0;
  int32_t selectNo2 = 0;
};

// Asks the accounting application's user object; all empty and zero when there is none.
CurrentUser ReadCurrentUser();
