#include "money/title_premium.h"

#include <gtest/gtest.h>

#include "shell/failure.h"

namespace mv {
namespace {

TEST(TitlePremium, StartRates) {
  struct Case {
    float amount;
    TitleColumn column;
    float premium;
  } cases[] = {
      {150000, TitleColumn::Buyer, 450.00f},    // 50 x 2.50 + 25 + 300
      {150000, TitleColumn::Owner, 575.00f},    // 50 x 3.00 + 25 + 400
      {123450, TitleColumn::Buyer, 383.50f},    // 1234.5 goes to the even 1234
      {123550, TitleColumn::Buyer, 384.00f},    // 1235.5 goes to 1236
      {99960, TitleColumn::Buyer, 325.00f},     // priced at 100,000, still band 1
      {100020, TitleColumn::Buyer, 325.00f},    // priced at 100,000 in band 2
      {500000, TitleColumn::Buyer, 1325.00f},   // 0 + 25 + 300 + 1000: band 3 starts
      {600000, TitleColumn::Buyer, 1575.00f},   // 100 x 2.50 + 25 + 300 + 400 x 2.50
      {600000, TitleColumn::Owner, 1825.00f},   // 100 x 2.00 + 25 + 400 + 400 x 3.00
      {1500000, TitleColumn::Buyer, 3325.00f},  // 750 + 25 + 300 + 1000 + 1250
      {0, TitleColumn::Buyer, 25.00f},          // the binder fee alone
      {0, TitleColumn::Owner, 25.00f},
      {50, TitleColumn::Buyer, 25.00f},          // 0.5 goes to the even 0
      {9999999, TitleColumn::Owner, 16125.00f},  // 9000 x 1.5 + 25 + 400 + 1200 + 1000
  };
  const Settings settings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const std::optional<float> premium = ComputeTitlePremium(settings, c.amount, c.column);
    ASSERT_TRUE(premium.has_value());
    EXPECT_EQ(*premium, c.premium);
  }
  // The table ends below 10,000,000: no change for the caller.
  EXPECT_EQ(ComputeTitlePremium(settings, 10000000, TitleColumn::Buyer), std::nullopt);
  EXPECT_EQ(ComputeTitlePremium(settings, 3e38f, TitleColumn::Owner), std::nullopt);
}

TEST(TitlePremium, OverflowIsAFailure) {
  Settings settings;
  settings.TitleBuyerRate1 = 3e38f;
  EXPECT_THROW(ComputeTitlePremium(settings, 90000, TitleColumn::Buyer), RunTimeFailure);
}

}  // namespace
}  // namespace mv
