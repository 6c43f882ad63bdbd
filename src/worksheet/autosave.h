// Autosave as the screens run it: the recovery file after a completed step,
// and what went wrong with the user's files on row 24.
#pragma once

#include "state/app.h"

namespace mv {

// After a completed step, once the step has drawn its screen (the key wait
// that follows shows a note).
void Autosave(App& app);
// Shows the notes on row 24 (a second on row 25) in the warning pair.
void ShowUserNotes(App& app);

}  // namespace mv
