// What the drawing helpers and the field editor of the ground floor work
// on: the console, the colour scheme in force and the entry field. The
// scheme and the field belong to the program's state (which the failure
// trap copies), so this only refers to them; App hands one out.
#pragma once

#include <string>

#include "shell/colour_scheme.h"
#include "shell/console.h"

namespace mv {

// The entry field being typed into (ReadField).
struct EntryField {
  int PromptRow = 0, PromptCol = 0, PromptWidth = 0;
  std::string EditText;
};

struct Ui {
  Console& con;
  const ColourScheme& colours;
  EntryField& entry;
  ScreenModel& scr() const { return con.Screen(); }
};

}  // namespace mv
