#include "setup/title_rates.h"

namespace mv {

// Not built yet.
std::optional<float> ComputeTitlePremium(const AppState&, float, TitleColumn) {
  return std::nullopt;
}
void EditTitleRates(App&) {}

}  // namespace mv
