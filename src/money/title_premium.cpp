#include "money/title_premium.h"

#include <cmath>

#include "shell/numeric.h"

namespace mv {

std::optional<float> ComputeTitlePremium(const Settings& settings, float amount,
                                         TitleColumn column) {
  const Settings& s = settings;
  const bool buyer = column == TitleColumn::Buyer;
  const double r1 = buyer ? s.TitleBuyerRate1 : s.TitleOwnerRate1;
  const double r2 = buyer ? s.TitleBuyerRate2 : s.TitleOwnerRate2;
  const double r3 = buyer ? s.TitleBuyerRate3 : s.TitleOwnerRate3;
  const double r4 = buyer ? s.TitleBuyerRate4 : s.TitleOwnerRate4;
  const double fee = s.TitleBinderFee;

  // Priced on the nearest $100, an exact half going to the even hundred; the
  // band is still the one the amount itself falls in.
  const double rounded = std::nearbyint(static_cast<double>(amount) / 100) * 100;
  if (amount < 100000) return Store(rounded * r1 / 1000 + fee);
  if (amount < 500000) return Store((rounded - 100000) * r2 / 1000 + fee + r1 * 100);
  if (amount < 1000000) return Store((rounded - 500000) * r3 / 1000 + fee + r1 * 100 + r2 * 400);
  if (amount < 10000000)
    return Store((rounded - 1000000) * r4 / 1000 + fee + r1 * 100 + r2 * 400 + r3 * 500);
  return std::nullopt;
}

}  // namespace mv
