/*
 * Linear lookups over the loaded content. Each returns the first match or null, so with duplicate
 * identifiers or numbers the earlier entry wins. SelectedDataSet chains two lookups: first the
 * current user, then the data set numbered by that user's selectNo2.
 */
#include "ClStandinContent.h"

const ClStandinContent::User* ClStandinContent::FindUser(const std::string& id) const {
  for (const User& user : users) {
    if (user.id == id) return &user;
  }
  return nullptr;
}

const ClStandinContent::DataSet* ClStandinContent::FindDataSetById(const std::string& id) const {
  for (const DataSet& dataSet : dataSets) {
    if (dataSet.id == id) return &dataSet;
  }
  return nullptr;
}

const ClStandinContent::DataSet* ClStandinContent::FindDataSetByNumber(int32_t number) const {
  for (const DataSet& dataSet : dataSets) {
    if (dataSet.number == number) return &dataSet;
  }
  return nullptr;
}

const ClStandinContent::DataSet* ClStandinContent::SelectedDataSet() const {
  const User* user = FindUser(currentUser);
  return user == nullptr ? nullptr : FindDataSetByNumber(user->selectNo2);
}
