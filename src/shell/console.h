// The console seam: the screen model, key reads, beeps, pauses and the date.
// The terminal backend and the test console implement the few virtual calls.
#pragma once

#include <string>
#include <string_view>

#include "shell/date.h"
#include "shell/screen.h"

namespace mv {

// Keys come in the two-character form: one character for an ordinary key,
// the character 0 followed by the scan code for an extended key.
namespace keys {
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kTab = "\t";
inline const std::string kBackspace = "\b";
inline const std::string kShiftTab = std::string("\0\x0F", 2);
inline const std::string kUp = std::string("\0H", 2);
inline const std::string kDown = std::string("\0P", 2);
inline const std::string kLeft = std::string("\0K", 2);
inline const std::string kRight = std::string("\0M", 2);
inline const std::string kPgUp = std::string("\0I", 2);
inline const std::string kPgDn = std::string("\0Q", 2);
inline const std::string kHome = std::string("\0G", 2);
inline const std::string kEnd = std::string("\0O", 2);
}  // namespace keys

class Console {
 public:
  virtual ~Console() = default;

  ScreenModel& Screen() { return screen_; }

  // Waits for the next key.
  std::string WaitKey();
  // Returns the next key, or "" when none is waiting.
  std::string PollKey();
  // Whether a key is waiting (it stays unread).
  virtual bool KeyWaiting() = 0;

  // Reads a line at the current position in the current colours: printable
  // keys are echoed and appended, Backspace takes the last one back, ENTER
  // ends. Up to kMaxLine characters are taken; the echo stops at column 80.
  // When the line is taken, the cells its echo covered beyond the first keep
  // get back what they showed before the typing (a field's bar is keep wide:
  // what ran past it must not stay over the labels and values beside it).
  std::string ReadLine(std::size_t keep = kKeepAll);
  static constexpr std::size_t kMaxLine = 255;
  static constexpr std::size_t kKeepAll = static_cast<std::size_t>(-1);

  // A tone of hz for ticks of 1/18.2 second.
  virtual void Beep(int hz, int ticks) = 0;
  // Waits seconds, or until a key is pressed; the key stays unread.
  virtual void Pause(double seconds) = 0;
  virtual Date Today() = 0;
  // Shows the model now (the backend also does it before every key wait).
  virtual void Refresh() {}

  // Drops the keys typed so far and not yet read, once the screen as it
  // stands has been shown: the next key read is one pressed after that.
  virtual void DropTypedKeys() {}

  // How many keys have been read so far; the failure trap uses it to tell a
  // screen that failed while it was being drawn.
  long KeysRead() const { return keysRead_; }

 protected:
  // The next key; wait=false returns "" when none is waiting.
  virtual std::string NextKey(bool wait) = 0;

 private:
  ScreenModel screen_;
  long keysRead_ = 0;
};

// Whether a byte is a character the line reader takes: no control byte,
// DEL or 255.
inline bool IsTypedCharacter(unsigned char c) {
  return c >= 32 && c != 127 && c != 255;
}
// Whether a key is an ordinary printable character of the line reader.
bool IsPrintableKey(const std::string& key);

// The answer to a question that can drop or replace work, shown on the
// screen as it stands: keys typed before it showed are dropped, so that
// only a key pressed after it answers. The first key read that is one of
// answers (single-character keys, such as "YN\x1b"; letters in either
// case), a letter upper-cased; any key when answers is empty.
std::string AnswerKey(Console& con, std::string_view answers = {});

}  // namespace mv
