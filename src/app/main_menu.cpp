#include "app/main_menu.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>

#include "app/edit_loop.h"
#include "files/file_menu.h"
#include "setup/setup_menu.h"
#include "shell/colours.h"
#include "shell/picture.h"
#include "storage/disk.h"
#include "storage/user_files.h"
#include "worksheet/autosave.h"

namespace mv {

namespace {

const std::string kShadeRow(kCols, cp437::kLightShade);
constexpr std::string_view kSelectionPlease = " Your Selection Please ";

void DrawMainMenu(Ui ui, std::string_view message) {
  ScreenModel& scr = ui.scr();
  SelectPair(ui, Pair::Normal);
  scr.Clear();
  scr.SetColour(15, 1);
  scr.ShowCursor(false);
  Put(ui, 2, 1, kShadeRow);
  Put(ui, 5, 1, kShadeRow);
  SelectPair(ui, Pair::Normal);
  Put(ui, 3, 28, "MORVALDEEN  1.46 Rev.1093");
  Put(ui, 4, 28, "   REAL ESTATE PROGRAM   ");
  Put(ui, 9, 20,
      "\x11"
      "1\x10     SALES / PURCHASE  WORKSHEET ");
  Put(ui, 11, 20,
      "\x11"
      "2\x10     SYSTEM SET UP FILE/DEFAULTS");
  Put(ui, 13, 20, "\x11Q\x10     QUIT/EXIT and RETURN TO DOS");
  scr.SetColour(15, 1);
  Put(ui, 19, 1, kShadeRow);
  Put(ui, 21, 1, kShadeRow);
  SelectPair(ui, Pair::Normal);
  Put(ui, 20, 30, message);
  scr.Locate(20, 52);
}

// Waits for one of "12345Qq" and returns it upper-cased; other keys are
// ignored without a sound.
char ReadMenuChoice(Console& con) {
  for (;;) {
    std::string key = con.WaitKey();
    if (key.size() != 1) continue;
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    if (c == '1' || c == '2' || c == '3' || c == '4' || c == '5' || c == 'Q') return c;
  }
}

std::string TimeText(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%m-%d-%Y %H:%M", &tm);
  return buf;
}

// What the recovery question's answer does with the worksheet offered.
enum class Offer { Recover, Delete, Later };

// Y recovers, N deletes once it has been asked once more (N to that asks
// again from the start), L or ESC keeps the file for the next start. Only a
// key pressed after a question showed answers it.
Offer AskAboutRecoverable(App& app) {
  auto ask = [&](const std::string& question, std::string_view answers) {
    PutQuestionRow(app, 23, question);
    SelectPair(app, Pair::Normal);
    app.scr().Locate(20, 52);
    return AnswerKey(app.con, answers);
  };
  for (;;) {
    const std::string key =
        ask("Recover it? Y recovers it, N deletes it, L keeps it for later", "YNL\x1b");
    if (key == "Y") return Offer::Recover;
    if (key != "N") return Offer::Later;
    if (ask("Delete it for good? (Y/N)", "YN\x1b") == "Y") return Offer::Delete;
  }
}

// The file a recovered worksheet came from, for the offer: "DEAL.net in
// ~/clients" (the home folder as ~), or the name alone when its folder is
// not known; "" for a new worksheet.
std::string CameFrom(const Recoverable& r) {
  std::string path = r.fileVersion.path;
  if (path.empty()) return r.sheetFile.empty() ? std::string() : r.sheetFile + ".net";
  const std::size_t slash = path.rfind('/');
  std::string name = path.substr(slash + 1), folder = path.substr(0, slash);
  if (slash == 0) folder = "/";
  const char* home = std::getenv("HOME");
  const std::string h = home != nullptr ? home : "";
  if (h.size() > 1 && (folder == h || folder.starts_with(h + "/")))
    folder.replace(0, h.size(), "~");
  return NameForScreen(name) + " in " + NameForScreen(folder);
}

// Says on row 24 how many unsaved worksheets stay waiting for a start.
void NoteWaiting(UserFiles& files, std::size_t count) {
  if (count == 0) return;
  files.Note(std::to_string(count) + (count == 1 ? " more unsaved worksheet is waiting"
                                                 : " more unsaved worksheets are waiting"));
}

// Asks about each worksheet a program that no longer runs left unsaved,
// newest first: Y opens it on the worksheet, N removes its file, L keeps it.
void OfferRecovery(App& app) {
  UserFiles& files = *app.files;
  const std::vector<Recoverable> found = files.FindRecoverable();
  std::size_t kept = files.MoreRecoverable();  // those that stay for a later start
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Recoverable& r = found[i];
    DrawMainMenu(app, kSelectionPlease);
    ShowUserNotes(app);
    const std::string buyer = r.ws.BuyerName.empty() ? "no buyer" : r.ws.BuyerName;
    std::string price = FormatPicture("##########.##", {r.ws.SalesPrice});
    price.erase(0, price.find_first_not_of(' '));
    const std::string from = CameFrom(r);
    PutQuestionRow(app, 22,
                   FitToRow("An unsaved worksheet (" + (from.empty() ? "" : from + ", ") + buyer +
                                ", " + price + ", " + TimeText(r.time) + ") was found.",
                            kCols));
    const Offer answer = AskAboutRecoverable(app);
    if (answer == Offer::Later) {
      ++kept;
      continue;
    }
    if (answer == Offer::Delete) {
      files.Drop(r);
      continue;
    }
    // Ours before it opens: no other program offers it while it is here.
    if (!files.TakeOver(r)) {
      files.Note("The unsaved worksheet cannot be taken over: it is kept for later");
      ++kept;
      continue;
    }
    app.ws = r.ws;
    app.versions = r.versions;
    app.mark.file = r.sheetFile;
    app.mark.fileVersion = r.fileVersion;
    app.NetFileName = r.sheetFile;
    app.mark.pending = false;
    app.mark.recovered = true;
    files.EndOffers();
    NoteWaiting(files, kept + found.size() - i - 1);
    RunTrapped(app, true, RunWorksheet);
    LetGoSheetLock(app);
    return;
  }
  files.EndOffers();
  NoteWaiting(files, files.MoreRecoverable());
}

// The trap around one action, which returns its answer: what the action
// answered when it ran to its end, false when the trap abandoned it.
template <class Action>
bool Trapped(App& app, bool inWorksheet, Action action) {
  for (;;) {
    const long keysAtEntry = app.con.KeysRead();
    BeginStep(app);
    FailureKind kind;
    std::string told;
    try {
      return action(app);
    } catch (const Failure& f) {
      kind = f.kind;
      if (f.told) told = f.what();
    } catch (const std::exception&) {
      kind = FailureKind::Other;
    }
    static_cast<AppState&>(app) = app.StepStart;
    const bool drawnOnly = app.con.KeysRead() == keysAtEntry;
    if (HandleRunTimeFailure(app, kind, inWorksheet, drawnOnly, told) == TrapOutcome::Abandon)
      return false;
    // A missing file starts the action afresh, hint and all; any other
    // failure only puts the worksheet back as it was before the step.
    app.ResumingWorksheet = inWorksheet && kind != FailureKind::FileNotFound;
  }
}

}  // namespace

bool RunTrapped(App& app, bool inWorksheet, bool (*action)(App&)) {
  return Trapped(app, inWorksheet, action);
}

bool RunTrapped(App& app, bool inWorksheet, void (*action)(App&)) {
  return Trapped(app, inWorksheet, [action](App& a) {
    action(a);
    return true;
  });
}

TrapOutcome HandleRunTimeFailure(App& app, FailureKind kind, bool inWorksheet, bool drawnOnly,
                                 std::string_view told) {
  ScreenModel& scr = app.scr();
  scr.ShowCursor(false);
  // No prompt of the failed step stays beside the message.
  Put(app, 23, 1, Blanks(kCols), Pair::Normal);
  if (!told.empty()) ShowStatusLine(app, told);
  scr.Locate(23, 25);
  SelectPair(app, Pair::Warning);
  app.con.Beep(2500, 2);
  if (kind == FailureKind::FileNotFound) {
    scr.Print("    File  Not  Found.                ");
    app.con.Pause(2);
    Put(app, 23, 25, "    Invalid Filename                 ", Pair::Normal);
  } else {
    scr.Print("         Invalid Entry Try Again     ");
    app.con.Pause(2);
  }
  SelectPair(app, Pair::Normal);
  if (!told.empty()) Put(app, 24, 1, Blanks(kCols));
  // A screen that fails again before it has read a key would fail for ever.
  if (drawnOnly) return TrapOutcome::Abandon;
  // The worksheet is entered again with its record intact whatever failed,
  // so an unsaved worksheet is never lost; the set-up menu starts again only
  // after a missing file.
  if (inWorksheet || kind == FailureKind::FileNotFound) return TrapOutcome::Reenter;
  return TrapOutcome::Abandon;
}

void RunMainMenu(App& app) {
  std::string_view message = kSelectionPlease;
  for (;;) {
    DrawMainMenu(app, message);
    ShowUserNotes(app);
    switch (ReadMenuChoice(app.con)) {
      case '1':
        // A failure that leaves the worksheet for the main menu may leave
        // unsaved changes in it: 1 asks before it clears them, as Q, N and
        // opening a file do, as a step of its own.
        if (Unsaved(app) && !RunTrapped(app, false, SaveFirst)) break;
        ClearWorksheet(app.ws);
        app.versions = {};
        ForgetFile(app.mark);
        KeepWorksheet(app.mark);
        RunTrapped(app, true, RunWorksheet);
        LetGoSheetLock(app);
        break;
      case '2':
        RunTrapped(app, false, RunSetupMenu);
        break;
      case 'Q':
        return;
      default:
        message = " Invalid Choice! Select Again. ";
        break;
    }
  }
}

void StartUp(App& app) {
  app.settings = app.files != nullptr ? app.files->StartSettings() : Settings{};
  ApplyColourScheme(app.settings);
  app.scr().ShowCursor(false);
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  try {
    if (app.files != nullptr) {
      OfferRecovery(app);
      app.files->StartAutosave();
    }
    RunMainMenu(app);
  } catch (const ProgramEnd&) {
    // A stop signal: the worksheet is kept before the terminal goes back.
    AutosaveOnStop(app.files, app.ws, app.versions, app.mark);
    LetGoSheetLock(app);
    throw;
  }
  if (app.files != nullptr) app.files->EndAutosave(Unsaved(app));
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
}

}  // namespace mv
