#include "fha/allowable_costs.h"

#include <string>
#include <string_view>

#include "money/calculations.h"
#include "money/fha_calculation.h"
#include "money/formulas.h"
#include "money/title_premium.h"
#include "shell/colours.h"
#include "shell/entry.h"
#include "shell/picture.h"
#include "worksheet/prompts.h"

namespace mv {

namespace {

using W = Worksheet;

constexpr std::string_view kCost = "######.##";
constexpr std::string_view kOriginationPrompt =
    " * FHA Allowable Cost - Enter % Multiplier - Current entry amount is $######.## ";

// The worksheet's room at its cost columns: a seller's figure up to the
// buyer's, a buyer's of the left half up to the right half's labels, the
// right half's buyer up to column 80.
int CostRoom(int col) {
  if (col == 20 || col == 60) return 11;
  if (col == 31) return 42 - 31;
  return RoomFrom(col);
}

// A cost figure at its column, over its whole room, so that nothing of a
// wider figure shown there before stays; too wide for it, "%" and stars.
void PutCost(App& app, int row, int col, float value) {
  const int room = CostRoom(col);
  Put(app, row, col, Blanks(room));
  Put(app, row, col, FormatPictureIn(kCost, {value}, room));
}

void BlankPrompt(App& app) {
  app.scr().ShowCursor(false);
  Put(app, 23, 1, Blanks(kCols), Pair::Normal);
}

// The row 23 prompt and the usual key help, then the normal pair for the
// field.
void Ask(App& app, std::string_view picture, PicValue value) {
  PutPrompt(app, picture, {value});
  Put(app, 25, 1, kSkipKeyHelp, Pair::Status);
  SelectPair(app, Pair::Normal);
}

// A percentage typed straight over the item's percent column (no bar
// there); the cost cell it fills shows as a bar meanwhile.
void MarkCostCell(App& app, int row, int col) {
  Put(app, row, col, Blanks(9), Pair::Status);
  SelectPair(app, Pair::Normal);
}

// Item 27's row 23 picture, by the loan type as typed.
std::string_view MortgageInsPrompt(const Worksheet& ws) {
  if (ws.LoanType == "3")
    return "                 Enter % VA Multiplier   -   Current entry is ####.## %         ";
  if (ws.LoanType == "2")
    return "                 Enter % MIP Multiplier  -   Current entry is ####.## %         ";
  return "                 Enter % PMI Multiplier  -   Current entry is ####.## %         ";
}

// The automatic premium of one column: its rate line and key help, a line
// typed at the item's number, and only the column's letter keeps it.
void AutoTitleStep(App& app, TitleColumn column) {
  Worksheet& ws = app.ws;
  const bool seller = column == TitleColumn::Owner;
  auto prompt = [&] {
    PutPrompt(app,
              "           *FHA Allowable Cost -   $#.## per $1000 + $###.## (Binder Fee)       ",
              {seller ? app.settings.TitleOwnerRate1 : app.settings.TitleBuyerRate1,
               app.settings.TitleBinderFee});
    Put(app, 25, 1,
        seller ? " Press Enter \x11\xC4\xC4\xD9 to Delete entry or S to Auto Calculate Seller "
                 "Title Insurance "
               : " Press Enter \x11\xC4\xC4\xD9 to Delete entry or B to Auto Calculate Buyer "
                 "Title Insurance. ",
        Pair::Status);
    SelectPair(app, Pair::Normal);
  };
  auto signal = [&] {
    app.con.Beep(1500, 3);
    Put(app, 16, 16, "  ");
  };
  // The seller's step prompts before its signal, the buyer's after.
  if (seller) {
    prompt();
    signal();
  } else {
    signal();
    prompt();
  }
  app.scr().Locate(16, 16);
  app.scr().ShowCursor(true);
  // An empty line stands for the premium's own figures, which hold no
  // letter, so it deletes the premium like any other answer.
  const std::string answer = Upper(FilterChars(app.con.ReadLine(), "BbSs"));
  app.scr().ShowCursor(false);
  float& premium = seller ? ws.SellerTitleInsurance : ws.BuyerTitleInsurance;
  float& mode = seller ? ws.SellerTitleMode : ws.BuyerTitleMode;
  if (answer == (seller ? "S" : "B")) {
    if (auto figured = ComputeTitlePremium(app.settings, ws.LoanAmount, column)) premium = *figured;
    mode = 1;
  } else {
    premium = 0;
    mode = 0;
  }
}

void ShowTitlePremiums(App& app) {
  PutCost(app, 16, 20, app.ws.SellerTitleInsurance);
  PutCost(app, 16, 31, app.ws.BuyerTitleInsurance);
}

}  // namespace

void EnterOriginationPct(App& app) {
  Worksheet& ws = app.ws;
  MarkCostCell(app, 11, 20);
  Ask(app, kOriginationPrompt, ws.SellerOriginationPct);
  ws.SellerOriginationPct = EnterAmount(app, 11, 15, 0, ws.SellerOriginationPct);
  ws.SellerOrigination = PercentOf(ws.SellerOriginationPct, ws.LoanAmount);
  PutCost(app, 11, 20, ws.SellerOrigination);
  BeginPromptStep(app);
  MarkCostCell(app, 11, 31);
  Ask(app, kOriginationPrompt, ws.BuyerOriginationPct);
  ws.BuyerOriginationPct = EnterAmount(app, 11, 15, 0, ws.BuyerOriginationPct);
  ws.BuyerOrigination = PercentOf(ws.BuyerOriginationPct, ws.LoanAmount);
  PutCost(app, 11, 31, ws.BuyerOrigination);
  BlankPrompt(app);
  const float shown =
      ws.SellerOriginationPct > 0 ? ws.SellerOriginationPct : ws.BuyerOriginationPct;
  // The worksheet's percent column holds 5 cells, up to the seller's figure.
  Put(app, 11, 15, FormatPictureIn("#.###", {shown}, 5));
}

void EnterMortgageInsPct(App& app) {
  Worksheet& ws = app.ws;
  MarkCostCell(app, 14, 60);
  Ask(app, MortgageInsPrompt(ws), ws.SellerMortgageInsPct);
  ws.SellerMortgageInsPct = EnterAmount(app, 14, 56, 0, ws.SellerMortgageInsPct);
  ws.SellerMortgageIns = PercentOf(ws.SellerMortgageInsPct, ws.LoanAmount);
  PutCost(app, 14, 60, ws.SellerMortgageIns);

  // For an FHA loan the buyer's answer is the MIP percent, and the FHA
  // figures say what the buyer pays at closing.
  const std::string type = Upper(ws.LoanType), financed = Upper(ws.FeeFinanced);
  const bool fha = type == "2" && (financed == "N" || financed == "Y");
  const float current = fha ? ws.FinancedFeePct : ws.BuyerMortgageInsPct;
  BeginPromptStep(app);
  MarkCostCell(app, 14, 71);
  Ask(app, MortgageInsPrompt(ws), current);  // what an empty answer keeps
  const float answer = EnterAmount(app, 14, 56, 0, current);
  if (fha) {
    ws.FinancedFeePct = answer;
    ws.BuyerMortgageInsPct = financed == "N" ? ws.FinancedFeePct : 0;
    RunFhaCalculation(app.ws, app.fha, app.settings);
  } else {
    ws.BuyerMortgageInsPct = answer;
    ws.BuyerMortgageIns = PercentOf(ws.BuyerMortgageInsPct, ws.LoanAmount);
  }
  SelectPair(app, Pair::Normal);
  PutCost(app, 14, 71, ws.BuyerMortgageIns);
  BlankPrompt(app);
}

void EnterTitleInsurance(App& app) {
  Worksheet& ws = app.ws;
  PutPrompt(app, "        Press <A> to Auto Calculate  or  <M> to Manually enter cost.            ",
            {});
  Put(app, 25, 1,
      "        Press Enter \x11\xC4\xC4\xD9 to Skip entry. * FHA Allowable Closing Cost.          "
      " ",
      Pair::Status);
  SelectPair(app, Pair::Normal);
  app.con.Beep(750, 1);
  app.entry.PromptRow = 23;
  app.entry.PromptCol = 76;
  app.entry.PromptWidth = 0;
  ReadField(app);
  app.scr().ShowCursor(false);
  Put(app, 23, 76, "  ", Pair::Normal);
  const std::string choice = Upper(app.entry.EditText);

  if (choice == "A") {
    Put(app, 23, 1, Blanks(kCols), Pair::Normal);
    AutoTitleStep(app, TitleColumn::Owner);
    PutCost(app, 16, 20, ws.SellerTitleInsurance);
    BeginPromptStep(app);
    AutoTitleStep(app, TitleColumn::Buyer);
    Put(app, 16, 16, "  ");
    ShowTitlePremiums(app);
  } else if (choice == "M") {
    ws.SellerTitleMode = 2;
    ws.BuyerTitleMode = 2;
    constexpr std::string_view picture =
        " Enter Sellers Title Insurance Cost, The Current entry amount is $######.##     ";
    for (const auto& [col, field] :
         {std::pair{20, &W::SellerTitleInsurance}, std::pair{31, &W::BuyerTitleInsurance}}) {
      if (col == 31) BeginPromptStep(app);
      Ask(app, picture, ws.*field);
      Put(app, 16, 16, "  ");
      ws.*field = EnterAmount(app, 16, col, 9, ws.*field);
      PutCost(app, 16, col, ws.*field);
    }
  } else {
    ShowTitlePremiums(app);
  }
  BlankPrompt(app);
}

}  // namespace mv
