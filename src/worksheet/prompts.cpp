/*
 * Asks the user for single worksheet values and puts the answers in the Worksheet record. Most
 * questions are rows of one constexpr table: a Prompt value picks its rows, and each row in turn
 * shows its picture on row 23, reads an answer over the field, tests an amount against its limit,
 * stores it, echoes it and redraws the screen row. The loan type and mortgage insurance questions
 * have functions of their own but share the same helpers. The limit test reads the text left in
 * app.entry by the last entry, so it must directly follow that entry.
 */
#include "worksheet/prompts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "money/calculations.h"
#include "money/formulas.h"
#include "shell/colours.h"
#include "shell/entry.h"
#include "shell/number.h"
#include "shell/picture.h"
#include "storage/user_files.h"
#include "worksheet/autosave.h"
#include "worksheet/screen.h"

namespace mv {

namespace {

// The key that ties table rows together. Rows with the same value form one question of one to
// three steps; DownPayment has two rows, but only one of them applies to a given loan.
enum class Prompt {
  BuyerName,
  SellerName,
  PropertyAddress,
  SalesPrice,
  DownPayment,
  LoanAmount,
  InterestRate,
  Term,
  BrokeragePct,
  Survey,
  PointsPct,
  MipEscrow,
  TransferFee,
  Other1,
  Other2,
  CreditReport,
  Appraisal,
  Warranty,
};

// RunStep tests only for Percent. Whether a step reads text or a number is decided by the row's
// text pointer, so a Text row must set that pointer.
enum class Kind {
  Text,     // stored as typed
  Amount,   // filtered and converted
  Percent,  // a percentage typed over its column; the cost follows from it
};

// What fills the row 23 picture.
enum class Fill {
  Target,        // the current value of the target
  WithEstimate,  // the target, then two months of mortgage insurance on the loan
  FhaMinimum,    // the ordinary down payment prompt first, then the FHA minimum
};

// Compared with the loan type as it was when the prompt started; RunFieldPrompt reads it once,
// before the first step.
enum class When { Always, NotFha, Fha };

// What a typed amount must be to stand; a refused one keeps the old value.
enum class Limit {
  // The one limit that lets a value below zero through; the Other1 and Other2 amounts use it.
  Any,             // a cost that may be a credit
  NotNegative,     // a negative means nothing here
  Price,           // not negative, nor below the down payment
  DownPayment,     // not negative, nor above the sales price
  FhaDownPayment,  // the FHA minimum and this no more than the sales price
  Loan,            // not negative, nor above the price and the financed fee
};

// Runs after the value is stored and echoed, and before the whole screen row is drawn again. It
// also runs when the typed amount was refused.
enum class After {
  None,
  BlankPrompt,      // 80 blanks on row 23
  Brokerage,        // both brokerage amounts follow a new sales price
  PercentAndBlank,  // the percent column shows one side's percent; row 23 blanked
};

// One step of a prompt: the prompts run their steps in table order.
struct FieldPrompt {
  // A row sets either text or amount, never both and never neither: RunStep follows whichever
  // applies without testing the other for null.
  Prompt prompt;
  When when = When::Always;
  Kind kind = Kind::Amount;
  std::string_view picture = {};  // 80 columns on row 23; empty: row 23 is left alone
  Fill fill = Fill::Target;
  // Where the answer is typed, counted from 1 as on the screen. The same row number is used for
  // the echo and for the final redraw.
  int row = 0, col = 0, width = 0;
  std::string Worksheet::*text = nullptr;
  float Worksheet::*amount = nullptr;
  int echoCol = 0;                   // on the field's row; a percentage echoes its cost here
  std::string_view echo = {};        // picture of the echo; empty: no echo
  // The default also covers percentages, the interest rate and the term, so a negative one is
  // refused there without the row saying so.
  Limit limit = Limit::NotNegative;  // amounts only
  int blankFirst = 0;                // blanks written at the echo place before the echo
  // Both pointers must be set on a Percent row, because RunStep uses them unchecked. Other rows
  // leave them null.
  float Worksheet::*cost = nullptr;  // percentage steps: cost = percentage x base / 100
  float Worksheet::*base = nullptr;
  After after = After::None;
};

// Each doubled backslash is one character in the string, so a picture is two columns narrower than
// its literal looks.
constexpr std::string_view kName30 = "\\                            \\";
constexpr std::string_view kName15 = "\\             \\";
constexpr std::string_view kCost = "######.##";
constexpr std::string_view kCostPrompt =
    "              Enter Cost Amount - Current entry amount is $######.##            ";
// Used twice: as the picture of the ordinary down payment row, and as the prompt drawn first under
// the FHA one.
constexpr std::string_view kDownPaymentPrompt =
    "         Enter Down Payment Amount - Current entry amount is $######.##         ";
constexpr std::string_view kPercentPrompt =
    "              Enter % Multiplier - Current entry is ######.### %                ";
constexpr std::string_view kPointsPrompt =
    "              Enter % Multiplier - Current entry is ######.### points           ";
constexpr std::string_view kMipEscrowPrompt =
    " Enter Cost Amount - Current entry amount is $####.##    (Estimated $######.##) ";
constexpr std::string_view kAllowablePrompt =
    " * FHA Allowable Cost - Enter Cost Amount - Current entry amount is $######.##  ";
// Differs from kAllowablePrompt in spacing alone, with two spaces before the second dash and one
// at the end. Swapping them would shift the amount by one column.
constexpr std::string_view kCreditReportPrompt =
    " * FHA Allowable Cost - Enter Cost Amount  - Current entry amount is $######.## ";
constexpr std::string_view kMipPctPrompt =
    " Enter Mortgage Ins. multiplier in % - Current entry amount is     ######.## %  ";

using W = Worksheet;

// clang-format off
constexpr FieldPrompt kFieldPrompts[] = {
    {.prompt = Prompt::BuyerName, .kind = Kind::Text,
     .picture = "Enter Buyers Name; 30 Characters Max, Current entry is \\                       \\",
     .row = 2, .col = 10, .width = 30, .text = &W::BuyerName,
     .echoCol = 10, .echo = kName30, .blankFirst = 30, .after = After::BlankPrompt},
    {.prompt = Prompt::SellerName, .kind = Kind::Text,
     .picture = "Enter Sellers Name; 30 Characters Max, Current entry is \\                      \\",
     .row = 2, .col = 49, .width = 30, .text = &W::SellerName,
     .echoCol = 49, .echo = kName30, .after = After::BlankPrompt},
    {.prompt = Prompt::PropertyAddress, .kind = Kind::Text,
     .picture = "Enter Address; 30 Characters Max, Current Entry is \\                           \\",
     .row = 3, .col = 12, .width = 30, .text = &W::PropertyAddress,
     .echoCol = 12, .echo = kName30, .after = After::BlankPrompt},
    {.prompt = Prompt::SalesPrice,
     .picture = "           Enter Sales Price Amount - Current entry amount is $#######.##       ",
     .row = 4, .col = 17, .width = 11, .amount = &W::SalesPrice,
     .echoCol = 17, .echo = "########.##", .limit = Limit::Price, .after = After::Brokerage},
    {.prompt = Prompt::DownPayment, .when = When::NotFha, .picture = kDownPaymentPrompt,
     .row = 4, .col = 45, .width = 9, .amount = &W::DownPayment,
     .echoCol = 44, .echo = " ######.##", .limit = Limit::DownPayment},
    // For FHA the down payment is the FHA minimum plus what is typed here; the
    // recalculation that follows writes it.
    {.prompt = Prompt::DownPayment, .when = When::Fha,
     .picture = " Enter Additional Down Payment Amount > FHA Minimum   -  FHA Minimum = #####.## ",
     .fill = Fill::FhaMinimum,
     .row = 4, .col = 45, .width = 9, .amount = &W::AdditionalDownPayment,
     .limit = Limit::FhaDownPayment, .after = After::BlankPrompt},
    // The typed loan holds until the next recalculation derives it again.
    {.prompt = Prompt::LoanAmount,
     .row = 4, .col = 70, .width = 10, .amount = &W::LoanAmount,
     .echoCol = 69, .echo = "########.##", .limit = Limit::Loan},
    {.prompt = Prompt::InterestRate,
     .picture = "       Enter Loan Interest Rate, Current Interest Rate is #####.###             ",
     .row = 5, .col = 10, .width = 5, .amount = &W::InterestRate,
     .echoCol = 10, .echo = "##.##", .after = After::BlankPrompt},
    {.prompt = Prompt::Term,
     .picture = "        Enter Term of Loan, Current Term is ###                                 ",
     .row = 5, .col = 26, .width = 3, .amount = &W::TermYears,
     .echoCol = 26, .echo = "## ", .after = After::BlankPrompt},
    {.prompt = Prompt::BrokeragePct, .kind = Kind::Percent, .picture = kPercentPrompt,
     .row = 7, .col = 15, .amount = &W::SellerBrokeragePct,
     .echoCol = 20, .echo = kCost, .cost = &W::SellerBrokerage, .base = &W::SalesPrice},
    {.prompt = Prompt::BrokeragePct, .kind = Kind::Percent, .picture = kPercentPrompt,
     .row = 7, .col = 15, .amount = &W::BuyerBrokeragePct,
     .echoCol = 31, .echo = kCost, .cost = &W::BuyerBrokerage, .base = &W::SalesPrice,
     .after = After::PercentAndBlank},
    {.prompt = Prompt::Survey, .picture = kAllowablePrompt,
     .row = 9, .col = 20, .width = 9, .amount = &W::SellerSurvey,
     .echoCol = 20, .echo = kCost},
    {.prompt = Prompt::Survey, .picture = kAllowablePrompt,
     .row = 9, .col = 31, .width = 9, .amount = &W::BuyerSurvey,
     .echoCol = 31, .echo = kCost, .after = After::BlankPrompt},
    {.prompt = Prompt::PointsPct, .kind = Kind::Percent, .picture = kPointsPrompt,
     .row = 10, .col = 15, .amount = &W::SellerPointsPct,
     .echoCol = 20, .echo = kCost, .cost = &W::SellerPoints, .base = &W::LoanAmount},
    {.prompt = Prompt::PointsPct, .kind = Kind::Percent, .picture = kPointsPrompt,
     .row = 10, .col = 15, .amount = &W::BuyerPointsPct,
     .echoCol = 31, .echo = kCost, .cost = &W::BuyerPoints, .base = &W::LoanAmount,
     .after = After::PercentAndBlank},
    {.prompt = Prompt::MipEscrow, .picture = kMipEscrowPrompt, .fill = Fill::WithEstimate,
     .row = 13, .col = 20, .width = 9, .amount = &W::SellerMipEscrow,
     .echoCol = 20, .echo = kCost},
    {.prompt = Prompt::MipEscrow, .picture = kMipEscrowPrompt, .fill = Fill::WithEstimate,
     .row = 13, .col = 31, .width = 9, .amount = &W::BuyerMipEscrow,
     .echoCol = 31, .echo = kCost, .after = After::BlankPrompt},
    {.prompt = Prompt::TransferFee, .picture = kCostPrompt,
     .row = 8, .col = 60, .width = 9, .amount = &W::SellerTransferFee,
     .echoCol = 60, .echo = kCost},
    {.prompt = Prompt::TransferFee, .picture = kCostPrompt,
     .row = 8, .col = 71, .width = 9, .amount = &W::BuyerTransferFee,
     .echoCol = 71, .echo = kCost, .after = After::BlankPrompt},
    {.prompt = Prompt::Other1, .kind = Kind::Text,
     .picture = "Enter Name of Cost, 15 Characters Max, Current entry is \\                      \\",
     .row = 10, .col = 45, .width = 15, .text = &W::Other1Name,
     .echoCol = 45, .echo = kName15},
    {.prompt = Prompt::Other1, .picture = kCostPrompt,
     .row = 10, .col = 60, .width = 9, .amount = &W::SellerOther1,
     .echoCol = 60, .echo = kCost, .limit = Limit::Any},
    {.prompt = Prompt::Other1, .picture = kCostPrompt,
     .row = 10, .col = 71, .width = 9, .amount = &W::BuyerOther1,
     .echoCol = 71, .echo = kCost, .limit = Limit::Any, .after = After::BlankPrompt},
    {.prompt = Prompt::Other2, .kind = Kind::Text,
     .picture = "Enter Name of Cost, 15 Characters Max. Current Entry is \\                      \\",
     .row = 11, .col = 45, .width = 15, .text = &W::Other2Name,
     .echoCol = 45, .echo = kName15},
    {.prompt = Prompt::Other2, .picture = kCostPrompt,
     .row = 11, .col = 60, .width = 9, .amount = &W::SellerOther2,
     .echoCol = 60, .echo = kCost, .limit = Limit::Any},
    {.prompt = Prompt::Other2, .picture = kCostPrompt,
     .row = 11, .col = 71, .width = 9, .amount = &W::BuyerOther2,
     .echoCol = 71, .echo = kCost, .limit = Limit::Any, .after = After::BlankPrompt},
    {.prompt = Prompt::CreditReport, .picture = kCreditReportPrompt,
     .row = 12, .col = 60, .width = 9, .amount = &W::SellerCreditReport,
     .echoCol = 60, .echo = kCost},
    {.prompt = Prompt::CreditReport, .picture = kCreditReportPrompt,
     .row = 12, .col = 71, .width = 9, .amount = &W::BuyerCreditReport,
     .echoCol = 71, .echo = kCost, .after = After::BlankPrompt},
    {.prompt = Prompt::Appraisal, .picture = kAllowablePrompt,
     .row = 15, .col = 60, .width = 9, .amount = &W::SellerAppraisal,
     .echoCol = 60, .echo = kCost},
    {.prompt = Prompt::Appraisal, .picture = kAllowablePrompt,
     .row = 15, .col = 71, .width = 9, .amount = &W::BuyerAppraisal,
     .echoCol = 71, .echo = kCost, .after = After::BlankPrompt},
    {.prompt = Prompt::Warranty, .picture = kCostPrompt,
     .row = 16, .col = 60, .width = 9, .amount = &W::SellerWarranty,
     .echoCol = 60, .echo = kCost},
    {.prompt = Prompt::Warranty, .picture = kCostPrompt,
     .row = 16, .col = 71, .width = 9, .amount = &W::BuyerWarranty,
     .echoCol = 71, .echo = kCost, .after = After::BlankPrompt},
};
// clang-format on

// Every row 23 picture fills the row exactly.
static_assert(std::ranges::all_of(kFieldPrompts, [](const FieldPrompt& p) {
  // An empty picture is allowed for the loan amount row, which leaves row 23 as it is. Pictures
  // outside the table, such as kMipPctPrompt, are not covered by this check.
  return p.picture.empty() || p.picture.size() == kCols;
}));

// Row 23 is overwritten with spaces over its full width; the cursor is turned off first and stays
// off afterwards.
void BlankPrompt(Ui ui) {
  ui.scr().ShowCursor(false);
  Put(ui, 23, 1, Blanks(kCols));
}

// Why a typed amount cannot stand, or empty when it can.
std::string_view RefusalOf(const Worksheet& ws, Limit limit, float typed) {
  // Must come before the sign test, or a credit such as -250 would be refused.
  if (limit == Limit::Any) return {};
  // From here on the typed amount is not negative, so the cases below need to test only one bound.
  if (typed < 0) return "An amount here cannot be negative: the entry is kept";
  // Held as a double so that the sums below are formed in double and not rounded to float before
  // they are compared.
  const double price = ws.SalesPrice;
  switch (limit) {
    case Limit::Price:
      // An FHA loan is measured by the additional amount alone, without the FHA minimum; other
      // loans use the whole down payment. A price equal to that amount stands: with 5000 down,
      // 5000 passes and 4999 is refused.
      if (typed < (IsFhaLoan(ws) ? ws.AdditionalDownPayment : ws.DownPayment))
        return "The sales price cannot be less than the down payment: the entry is kept";
      break;
    case Limit::DownPayment:
      if (typed > price)
        return "The down payment cannot be more than the sales price: the entry is kept";
      break;
    case Limit::FhaDownPayment:
      // With an FHA minimum of 3000 and a price of 100000, a typed 97000 just passes and 97001 is
      // refused.
      if (static_cast<double>(ws.FhaMinimumDownPayment) + typed > price)
        return "The down payment cannot be more than the sales price: the entry is kept";
      break;
    case Limit::Loan:
      // The financed fee may be borrowed on top of the price: at a price of 100000 and a fee of
      // 1500, a loan of 101500 stands and 101501 does not.
      if (typed > price + ws.FinancedFee)
        return "The loan cannot exceed the price plus the financed fee: the entry is kept";
      break;
    default:
      break;
  }
  // NotNegative ends up here through the default case, its only test already done above.
  return {};
}

// A refused amount: the reason on row 24 for two seconds, then the row as
// it was.
void ShowRefusal(App& app, std::string_view why) {
  // The row has to be saved before the message goes over it; otherwise the restore would put the
  // message back.
  const RowCells under = SaveRow(app, 24);
  app.con.Beep(2500, 2);
  ShowStatusLine(app, why);
  app.con.Pause(2);
  RestoreRow(app, 24, under);
}

// Whether the amount just typed is refused (and said so). ENTER alone keeps
// the value as it stands, whatever it is.
bool Refused(App& app, Limit limit, float typed) {
  // EditText belongs to the most recent entry. Another entry between EnterAmount and this call
  // would make the test look at the wrong text.
  if (app.entry.EditText.empty()) return false;
  const std::string_view why = RefusalOf(app.ws, limit, typed);
  if (why.empty()) return false;
  ShowRefusal(app, why);
  return true;
}

// Performs one table row from prompt to redraw. The argument first is the prompt's first
// applicable row, which is p itself on a single-step prompt; it is used only to reach the seller's
// percentage when the buyer's step ends.
void RunStep(App& app, const FieldPrompt& p, const FieldPrompt& first) {
  Worksheet& ws = app.ws;
  if (p.kind == Kind::Percent) {
    // The cost cell that the percentage will fill shows as a bar meanwhile.
    Put(app, p.row, p.echoCol, Blanks(9), Pair::Status);
    SelectPair(app, Pair::Normal);
  }
  if (!p.picture.empty()) {
    if (p.text) {
      PutPrompt(app, p.picture, {ws.*p.text});
    } else if (p.fill == Fill::WithEstimate) {
      // Shown as a suggestion in the picture's second number field and not stored. A monthly
      // amount of 41.50 gives an estimate of 83.00.
      const double estimate = 2 * MonthlyMipOf(ws);
      PutPrompt(app, p.picture, {ws.*p.amount, estimate});
    } else if (p.fill == Fill::FhaMinimum) {
      // The ordinary prompt first, then the FHA one over it.
      PutPrompt(app, kDownPaymentPrompt, {ws.DownPayment});
      // Both pictures are 80 columns wide, so this one covers the first completely. It shows the
      // minimum, while the entry below starts from the additional amount.
      PutPrompt(app, p.picture, {ws.FhaMinimumDownPayment});
    } else {
      PutPrompt(app, p.picture, {ws.*p.amount});
    }
  }
  app.scr().ShowCursor(false);
  Put(app, 25, 1, kSkipKeyHelp, Pair::Status);
  // Back to the normal pair after the key help, so that the answer is not typed in the status
  // colours.
  SelectPair(app, Pair::Normal);

  if (p.text) {
    // A text answer is stored as returned, with no limit applied.
    ws.*p.text = EnterText(app, p.row, p.col, p.width, ws.*p.text);
  } else {
    // Kept in a local until the limit test has passed, so a refused amount never reaches the
    // record. The rest of the step then works from the old value.
    const float typed = EnterAmount(app, p.row, p.col, p.width, ws.*p.amount);
    if (!Refused(app, p.limit, typed)) ws.*p.amount = typed;
  }

  if (p.kind == Kind::Percent) {
    // Worked out again even when the percentage was kept, so the cost follows the base as it
    // stands now. For example, 3 percent of a base of 150000 gives 4500.
    ws.*p.cost = PercentOf(ws.*p.amount, ws.*p.base);
    Put(app, p.row, p.echoCol, FormatPictureIn(p.echo, {ws.*p.cost}, RoomFrom(p.echoCol)));
  } else if (!p.echo.empty()) {
    // Clears the place of the old text first; only the buyer's name row asks for this.
    if (p.blankFirst > 0) Put(app, p.row, p.echoCol, Blanks(p.blankFirst));
    // The echo is taken from the record and not from the typed amount, so after a refusal the old
    // value appears again.
    if (p.text)
      Put(app, p.row, p.echoCol, FormatPictureIn(p.echo, {ws.*p.text}, RoomFrom(p.echoCol)));
    else
      Put(app, p.row, p.echoCol, FormatPictureIn(p.echo, {ws.*p.amount}, RoomFrom(p.echoCol)));
  }

  switch (p.after) {
    case After::None:
      break;
    case After::BlankPrompt:
      BlankPrompt(app);
      break;
    case After::Brokerage:
      // Both amounts depend on the price just stored. With 200000 and percentages of 2.5 for the
      // buyer and 3 for the seller, they become 5000 and 6000.
      ws.BuyerBrokerage = PercentOf(ws.BuyerBrokeragePct, ws.SalesPrice);
      Put(app, 7, 31, FormatPictureIn(kCost, {ws.BuyerBrokerage}, RoomFrom(31)));
      ws.SellerBrokerage = PercentOf(ws.SellerBrokeragePct, ws.SalesPrice);
      Put(app, 7, 20, FormatPictureIn(kCost, {ws.SellerBrokerage}, RoomFrom(20)));
      break;
    case After::PercentAndBlank: {
      // Both sides share one percent column, so one figure has to be chosen: the seller's when it
      // is above zero, else the buyer's. Seller 3 and buyer 2 show 3.000; seller 0 and buyer 1.5
      // show 1.500. This relies on the seller's row standing before the buyer's in the table.
      const float seller = ws.*first.amount, buyer = ws.*p.amount;
      Put(app, p.row, p.col,
          FormatPictureIn("#.###", {seller > 0 ? seller : buyer}, RoomFrom(p.col)));
      BlankPrompt(app);
      break;
    }
  }
  // The row again, labels and values: no typed character that ran past the
  // echo, and nothing of a wider value shown before, stays on it.
  RedrawWorksheetRow(app, p.row);
}

// Walks the whole table and runs the matching rows in the order they stand there, so moving rows
// of one prompt changes the order of its questions.
void RunFieldPrompt(App& app, Prompt prompt) {
  const bool fha = IsFhaLoan(app.ws);
  const FieldPrompt* first = nullptr;
  for (const FieldPrompt& p : kFieldPrompts) {
    if (p.prompt != prompt) continue;
    // Drops the down payment row meant for the other kind of loan, so exactly one of the two runs.
    if ((p.when == When::Fha && !fha) || (p.when == When::NotFha && fha)) continue;
    // The first step runs without starting a new edit step. Each later one calls BeginPromptStep
    // first, which lets the answer just given be checked and saved before the next question.
    if (!first)
      first = &p;
    else
      BeginPromptStep(app);
    RunStep(app, p, *first);
  }
  // Leaves the normal pair selected for whatever is drawn next, even if no row matched.
  SelectPair(app, Pair::Normal);
}

// Items 4 and 9: the prompt and key help, then the answer typed straight
// over the code's place; an empty answer keeps the code.
void EnterCode(App& app, std::string_view picture, std::string& code, int row, int col) {
  // The code is a reference into the record, so the prompt shows the value that an empty answer
  // will keep.
  PutPrompt(app, picture, {code});
  Put(app, 25, 1, kSkipKeyHelp);
  std::string answer = ReadCode(app, row, col);
  if (!answer.empty()) code = std::move(answer);
  RedrawWorksheetRow(app, row);
}

}  // namespace

// Gives code outside this file's table the same test and message. It returns true for ENTER alone,
// even if the value being kept is negative, and it must follow the entry directly.
bool AcceptNotNegative(App& app, float typed) {
  return !Refused(app, Limit::NotNegative, typed);
}

// Reads a line at the given place and returns it unchecked. The cursor is left visible, so a
// caller that draws afterwards hides it itself or relies on the next PutPrompt to do so.
std::string ReadCode(Ui ui, int row, int col) {
  SelectPair(ui, Pair::Normal);
  ui.scr().Locate(row, col);
  ui.scr().ShowCursor(true);
  return ui.con.ReadLine();
}

// Changes the loan type of a worksheet in use; ENTER alone keeps the code.
void EnterLoanType(App& app) {
  Worksheet& ws = app.ws;
  EnterCode(app,
            "             Enter Mortgage Loan Type - Current entry is \\                    \\ ",
            ws.LoanType, 3, 59);
  app.scr().ShowCursor(false);
  Put(app, 23, 1, Blanks(kCols), Pair::Normal);
  MarkLoanType(ws);
  // With code 1 the two FHA down payment parts are cleared, so that amounts from an earlier FHA
  // choice do not stay in the record. This happens even when the code was kept by ENTER.
  if (Upper(ws.LoanType) == "1") {
    ws.FhaMinimumDownPayment = 0;
    ws.AdditionalDownPayment = 0;
  }
}

// The answer is reduced to its short form after the entry. A kept Y or N passes through that
// unchanged.
void EnterFeeFinanced(App& app) {
  EnterCode(app,
            "         Is Mortgage Insurance Financed Yes / No, Current entry is \\      \\     ",
            app.ws.FeeFinanced, 5, 70);
  app.ws.FeeFinanced = FeeFinancedAnswer(app.ws.FeeFinanced);
}

// Stores the percentage alone; the fee that depends on it is not worked out here. Row 25 is
// touched only when keyHelp is set.
void EnterFinancedFeePct(App& app, bool keyHelp) {
  PutPrompt(app, kMipPctPrompt, {app.ws.FinancedFeePct});
  if (keyHelp) Put(app, 25, 1, kSkipKeyHelp);
  SelectPair(app, Pair::Normal);
  const float typed = EnterAmount(app, 5, 74, 6, app.ws.FinancedFeePct);
  if (AcceptNotNegative(app, typed)) app.ws.FinancedFeePct = typed;
  RedrawWorksheetRow(app, 5);
}

// The payment is computed once, after both answers are in the record, so it never mixes a new rate
// with an old term.
void EnterRateAndTerm(App& app) {
  EnterInterestRate(app);
  EnterTerm(app);
  ComputePayment(app.ws);
}

void EnterNewLoanType(App& app) {
  Worksheet& ws = app.ws;
  PutPrompt(app,
            "             Enter Mortgage Loan Type - Current entry is \\                     \\",
            {ws.LoanType});
  const std::string typed = ReadCode(app, 3, 59);
  // Here ENTER alone does not keep the old code, unlike in EnterLoanType: an empty answer gives 1,
  // as does any number above 3. So 3 stays 3 and 4 becomes 1.
  ws.LoanType = typed.empty() || ParseNumber(typed) > 3 ? std::string("1") : typed;
  RedrawWorksheetRow(app, 3);
}

void EnterNewFeeFinanced(App& app) {
  Worksheet& ws = app.ws;
  PutPrompt(app, " Is Mortgage Insurance Financed   -    Current entry is  &                      ",
            {ws.FeeFinanced});
  // The answer replaces the old one even when it is empty, so ENTER alone clears the entry.
  ws.FeeFinanced = FeeFinancedAnswer(ReadCode(app, 5, 70));
  RedrawWorksheetRow(app, 5);
  app.scr().ShowCursor(false);
  // Forty-one blanks from column 20 reach column 60; the columns on either side keep what they
  // show.
  Put(app, 23, 20, Blanks(41));
}

// The values fill the picture's fields from left to right, so their order in the list must match
// the picture. The cursor is hidden before row 23 is drawn.
void PutPrompt(Ui ui, std::string_view picture, std::initializer_list<PicValue> values) {
  ui.scr().ShowCursor(false);
  Put(ui, 23, 1, FormatPictureIn(picture, values, kCols), Pair::Status);
}

// The first character that is not a space or tab decides: " yes" gives Y and "none" gives N.
// Anything else, including an empty or blank answer, comes back exactly as typed.
std::string FeeFinancedAnswer(const std::string& typed) {
  const size_t at = typed.find_first_not_of(" \t");
  if (at == std::string::npos) return typed;
  const char c = typed[at];
  if (c == 'Y' || c == 'y') return "Y";
  if (c == 'N' || c == 'n') return "N";
  return typed;
}

// Outside WalkSteps this does nothing, and the steps of a prompt then run on without a check or
// autosave between them.
void BeginPromptStep(App& app) {
  if (app.WalkSteps) BeginEditStep(app);
}

void BeginEditStep(App& app) {
  // A state the calculations reject fails the step that made it.
  CheckWorksheetCalculations(app.ws, app.fha, app.settings);
  // Comes after the check, so a rejected state is neither begun as a step nor written to the
  // recovery file. Autosave goes last because it may draw notes on rows 24 and 25.
  BeginStep(app);
  Autosave(app);
}

void EnterBuyerName(App& app) {
  RunFieldPrompt(app, Prompt::BuyerName);
}
void EnterSellerName(App& app) {
  RunFieldPrompt(app, Prompt::SellerName);
}
void EnterPropertyAddress(App& app) {
  RunFieldPrompt(app, Prompt::PropertyAddress);
}
// Also rewrites both brokerage amounts, which are percentages of the price.
void EnterSalesPrice(App& app) {
  RunFieldPrompt(app, Prompt::SalesPrice);
}
// For an FHA loan the answer goes into AdditionalDownPayment, and DownPayment itself is not
// changed by this step.
void EnterDownPayment(App& app) {
  RunFieldPrompt(app, Prompt::DownPayment);
}
// The points amounts, which are percentages of the loan, are not worked out again by this step.
void EnterLoanAmount(App& app) {
  RunFieldPrompt(app, Prompt::LoanAmount);
}
void EnterInterestRate(App& app) {
  RunFieldPrompt(app, Prompt::InterestRate);
}
void EnterTerm(App& app) {
  RunFieldPrompt(app, Prompt::Term);
}
// Asks for the seller's percentage and then the buyer's, both typed at the same place on row 7.
void EnterBrokeragePct(App& app) {
  RunFieldPrompt(app, Prompt::BrokeragePct);
}
void EnterSurvey(App& app) {
  RunFieldPrompt(app, Prompt::Survey);
}
// Works like the brokerage prompt but on the loan amount: 1 point on 180000 is 1800.
void EnterPointsPct(App& app) {
  RunFieldPrompt(app, Prompt::PointsPct);
}
void EnterMipEscrow(App& app) {
  RunFieldPrompt(app, Prompt::MipEscrow);
}
void EnterTransferFee(App& app) {
  RunFieldPrompt(app, Prompt::TransferFee);
}
// Three steps: the name of the cost, then the seller's and the buyer's amount, either of which may
// be negative.
void EnterOther1(App& app) {
  RunFieldPrompt(app, Prompt::Other1);
}
void EnterOther2(App& app) {
  RunFieldPrompt(app, Prompt::Other2);
}
void EnterCreditReport(App& app) {
  RunFieldPrompt(app, Prompt::CreditReport);
}
void EnterAppraisal(App& app) {
  RunFieldPrompt(app, Prompt::Appraisal);
}
void EnterWarranty(App& app) {
  RunFieldPrompt(app, Prompt::Warranty);
}

}  // namespace mv
