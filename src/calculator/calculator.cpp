#include "calculator/calculator.h"

#include <algorithm>
#include <string>

#include "shell/colours.h"
#include "shell/entry.h"
#include "shell/number.h"
#include "shell/numeric.h"
#include "shell/picture.h"

namespace mv {
namespace {

// A number typed at (22, col) in the current colours. What was typed is
// blanked again before the value is shown, so no stray digit stays.
float ReadNumber(App& app, int col) {
  ScreenModel& scr = app.scr();
  scr.Locate(22, col);
  scr.ShowCursor(true);
  const std::string typed = app.con.ReadLine();
  scr.ShowCursor(false);
  const int width = std::min(static_cast<int>(typed.size()), kCols - col + 1);
  Put(app, 22, col, Blanks(width));
  return Store(ParseNumber(FilterChars(typed, kAmountChars)));
}

// ESC, ENTER or one of + - / *; any other key is passed over.
char ReadOperator(Console& con) {
  for (;;) {
    const std::string key = con.WaitKey();
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == '\x1b' || c == '\r' || c == '+' || c == '-' || c == '/' || c == '*') return c;
  }
}

float Apply(char op, float first, float second, float result) {
  const double a = first, b = second;
  switch (op) {
    case '+':
      return Store(a + b);
    case '-':
      return Store(a - b);
    case '*':
      return Store(a * b);
    case '/':
      return Store(Quotient(a, b));
    default:
      return result;  // ESC or ENTER: no new result
  }
}

}  // namespace

void ShowCalculator(App& app) {
  CalculatorValues& c = app.calc;
  ScreenModel& scr = app.scr();
  Put(app, 22, 1, Blanks(77));

  Put(app, 22, 5, Blanks(10), Pair::Status);
  Put(app, 23, 25, "     Enter First Variable     ");
  SelectPair(app, Pair::Normal);
  c.CalcFirst = ReadNumber(app, 5);
  Put(app, 22, 5, Blanks(9));
  // Each number has the cells up to the next one: too wide, it shows as "%"
  // and "*" rather than cut short.
  Put(app, 22, 5, FormatPictureIn("#######.##", {c.CalcFirst}, 15));

  Put(app, 22, 20, " ", Pair::Status);
  Put(app, 23, 25, "      Enter   +  -   /  *     ");
  SelectPair(app, Pair::Normal);
  scr.Locate(22, 20);
  scr.ShowCursor(true);
  const char op = ReadOperator(app.con);
  scr.ShowCursor(false);
  // ESC and ENTER have no sign of their own: the place stays blank.
  Put(app, 22, 20, op == '\x1b' || op == '\r' ? std::string(" ") : std::string(1, op));

  Put(app, 22, 25, Blanks(9), Pair::Status);
  Put(app, 23, 25, "     Enter Second Variable    ");
  SelectPair(app, Pair::Normal);
  c.CalcSecond = ReadNumber(app, 25);
  Put(app, 22, 25, FormatPictureIn("######.##", {c.CalcSecond}, 15));

  c.CalcResult = Apply(op, c.CalcFirst, c.CalcSecond, c.CalcResult);
  Put(app, 22, 40, FormatPictureIn("=######.##", {c.CalcResult}, RoomFrom(40)));

  Put(app, 23, 30, Blanks(21));
  SelectPair(app, Pair::Normal);
  scr.Locate(22, 50);
  scr.ShowCursor(true);
}

}  // namespace mv
