// The net sheet file: 17 CR LF lines of 199 comma-separated items, numbers
// in the number text form and texts in double quotes. The reader and the
// writer work on strings and share one table of the items.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "state/record.h"

namespace mv {

// One item of the file: a number or a text field of the record. The one
// item that belongs to no field (line 12's sixth, always an empty text) has
// neither.
struct NetItem {
  enum class Kind { Number, Text, Unused };
  Kind kind;
  int line;   // 1 to 17
  int place;  // 1 on, within the line
  const char* name;
  float* (*number)(Worksheet&);
  std::string* (*text)(Worksheet&);
};

inline constexpr int kNetItemCount = 199;
inline constexpr int kNetLineCount = 17;

// The 199 items in file order.
std::span<const NetItem> NetItems();

// A number as the file holds it: the number text at 7 digits when that reads
// back as the same float, else at 8, else at 9, so that a saved worksheet
// reopens with exactly the figures it had.
std::string SavedNumberText(float value);

// The whole file for the record.
std::string WriteNetSheet(const Worksheet& ws);

// Reads all 199 items into a copy of ws, each text as typing would have
// left it (its control bytes dropped, cut to the line reader's 255
// characters), and replaces ws only when the whole file was read. A file
// that ends early, holds something that is not a number where one is due, a
// number a float cannot hold, or anything but line ends after the last item
// is a failure, and ws is unchanged. The failure names the file as name
// (code-page text) and the item by line and place.
void ReadNetSheet(std::string_view file, Worksheet& ws, std::string_view name = {});

}  // namespace mv
