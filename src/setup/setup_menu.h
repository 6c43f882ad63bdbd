// The set-up menu (main menu choice 2) and its own screens.
#pragma once

#include <optional>
#include <string_view>

#include "state/app.h"

namespace mv {

void RunSetupMenu(App& app);
// Item 3: monochrome (above 0) or colour, for the rest of the run.
void SetDisplayColours(App& app);
// Item 4: 0 Epson LQ-2500, 1 IBM Proprinter, 2 LaserJet, anything else none;
// or D, then a new destination for the reports, kept in the settings file.
void SetPrinterType(App& app);
// Item 5: what the program does, its keys, where it keeps files and prints.
void ShowAbout(App& app);

// A line typed at a number prompt: one number, blanks around it allowed;
// an empty line is 0. nullopt for anything else ("Redo from start").
std::optional<double> ParseOneNumber(std::string_view line);

}  // namespace mv
