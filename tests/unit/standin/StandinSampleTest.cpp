// The bundled sample is the data a first run shows: it must load and balance.
#include <gtest/gtest.h>

#include <cstdint>

#include "ClStandinModel.h"
#include "StandinTestSupport.h"

namespace {

TEST_F(StandinTest, BundledSampleLoadsAndEveryPeriodBalances) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.LoadFromFile(BEL_STANDIN_SAMPLE);
  ASSERT_TRUE(model.IsLoaded()) << model.FailureReason();
  const ClStandinContent* content = model.Content();
  const ClStandinContent::DataSet* selected = content->SelectedDataSet();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->company, "株式会社サンプル製作所");
  for (const ClStandinContent::DataSet& dataSet : content->dataSets) {
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(kPeriodSlots); ++slot) {
      int64_t debit0 = 0, credit0 = 0, debit1 = 0, credit1 = 0;
      for (const ClStandinContent::Account& account : dataSet.accounts) {
        // Headings, totals and memo accounts repeat or stand beside the books.
        if (account.kind != 0 && account.kind != 3) continue;
        debit0 += account.set0.debit[slot];
        credit0 += account.set0.credit[slot];
        debit1 += account.set1.debit[slot];
        credit1 += account.set1.credit[slot];
      }
      EXPECT_EQ(debit0, credit0) << dataSet.id << " slot " << slot;
      EXPECT_EQ(debit1, credit1) << dataSet.id << " slot " << slot;
    }
  }
}

}  // namespace
