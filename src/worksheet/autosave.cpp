#include "worksheet/autosave.h"

#include <string>
#include <vector>

#include "shell/colours.h"
#include "storage/user_files.h"

namespace mv {

namespace {

// Seconds without a key before the recovery file is made durable.
constexpr double kSyncWhenIdle = 3;

}  // namespace

void Autosave(App& app) {
  // A note waits when the write failed or works again, or after a recovery.
  if (!Autosave(app.files, app.ws, app.versions, app.mark) ||
      (app.files != nullptr && app.files->NotesWaiting()))
    ShowUserNotes(app);
  if (app.files != nullptr && app.files->SyncDue()) {
    UserFiles* files = app.files;
    app.con.WhenIdle(kSyncWhenIdle, [files] { files->SyncRecovery(); });
  }
}

void ShowUserNotes(App& app) {
  if (app.files == nullptr) return;
  const std::vector<std::string> notes = app.files->TakeNotes();
  for (std::size_t i = 0; i < notes.size() && i < 2; ++i) {
    std::string text = FitToRow(Utf8ToCp437(notes[i]), kCols);
    text.resize(kCols, ' ');
    Put(app, 24 + static_cast<int>(i), 1, text, Pair::Warning);
  }
  SelectPair(app, Pair::Normal);
}

}  // namespace mv
