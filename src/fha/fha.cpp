#include "fha/fha.h"

namespace mv {

// The FHA figures and screen are not built yet; both leave the record as it is.
void RunFhaCalculation(App&) {}
void ShowFhaAcquisitionScreen(App&) {}

}  // namespace mv
