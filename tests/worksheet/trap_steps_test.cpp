// The failure trap on the worksheet: a failing step leaves the worksheet as
// the step found it, and the worksheet comes back once, never the main menu.
#include <gtest/gtest.h>

#include <functional>

#include "app/edit_loop.h"
#include "app/main_menu.h"
#include "files/files_session.h"
#include "money/calculations.h"
#include "support/session.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

const std::string kTryAgain = "         Invalid Entry Try Again     ";
const std::string kEnterChoice =
    "                          Enter Choice and Press ENTER                          ";
const std::string k1e37 = "1" + std::string(37, '0');

// The new-worksheet walk up to the fee-financed answer.
std::string WalkTo(const std::string& rate, const std::string& term) {
  return "N\rBUYER\rSELLER\rADDRESS\r1\r100000\r0\r" + rate + "\r" + term + "\r";
}

struct StepCase {
  const char* name;
  std::string keys;  // typed at the worksheet's choice
  std::function<void(const Worksheet&)> check;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class FailingStep : public testing::TestWithParam<StepCase> {};

TEST_P(FailingStep, RestoresTheStepAndReentersOnce) {
  const StepCase& c = GetParam();
  test::Session run("1" + c.keys);
  EXPECT_FALSE(run.Run(StartUp));
  // The first-pass hint, one trap message, then the worksheet again without
  // the hint: it belongs to a new worksheet, not to one put back.
  EXPECT_EQ(run.con.beeps, (std::vector<BeepRecord>{{1500, 1}, {2500, 2}}));
  ASSERT_EQ(run.con.pauseShots.size(), 2u);
  EXPECT_EQ(run.con.pauseShots[1].Text(23, 25, 37), kTryAgain);
  EXPECT_EQ(run.con.Text(23, 1, 80), kEnterChoice);
  EXPECT_EQ(run.con.Text(1, 29, 26), "SALES / PURCHASE WORKSHEET");
  EXPECT_EQ(run.con.Screen().Row(), 23);  // waiting at the choice
  EXPECT_EQ(run.con.Screen().Col(), 57);
  c.check(run.app.ws);
  // Nothing stored is a value the calculations reject.
  EXPECT_NO_THROW(CheckWorksheetCalculations(run.app.ws, run.app.fha, run.app.settings));
  // Nothing of the failing screen stays: the worksheet as a fresh entry
  // with the restored record draws it.
  test::Session fresh;
  static_cast<AppState&>(fresh.app) = run.app;
  EXPECT_FALSE(fresh.Run(RunWorksheet));
  EXPECT_EQ(test::Shown(run.con.Screen()), test::Shown(fresh.con.Screen()));
}

INSTANTIATE_TEST_SUITE_P(
    Trap, FailingStep,
    testing::Values(
        // Inspections 85; then the termite changed to 50 and an amount too
        // large for a float two cells later: each answer of a cost screen is
        // a step, so the 50 stays, subtotal and all, and only the failing
        // answer is undone.
        StepCase{"CostScreenFailsMidway",
                 "17\r85\r\r\r\r\r\r\r\r\r"
                 "17\r50\r\r1e39\r",
                 [](const Worksheet& ws) {
                   EXPECT_EQ(ws.SellerTermite, 50);
                   EXPECT_EQ(ws.SellerInspections, 50);
                   EXPECT_EQ(ws.SellerTotalCost, 50);
                 }},
        // A rate too small to change 1 + rate / 1200: division by zero in
        // the payment, every time the worksheet is drawn with it.
        StepCase{"RateThatDividesByZero", "5\r100000\r8\r0.00000000000000000001\r30\r",
                 [](const Worksheet& ws) {
                   EXPECT_EQ(ws.SalesPrice, 100000);
                   EXPECT_EQ(ws.InterestRate, 0);
                   EXPECT_EQ(ws.TermYears, 0);
                 }},
        StepCase{"BrokeragePercentTooLarge", "5\r100000\r10\r6\r" + k1e37 + "\r",
                 [](const Worksheet& ws) {
                   EXPECT_EQ(ws.SellerBrokeragePct, 0);
                   EXPECT_EQ(ws.BuyerBrokeragePct, 0);
                   EXPECT_EQ(ws.SellerBrokerage, 0);
                 }},
        // In the walk each answer is a step: the rate and the answers before
        // it stay, the term that made the payment fail does not.
        StepCase{"WalkKeepsTheAnswersBeforeTheFailure", WalkTo("0.00000000000000000001", "30"),
                 [](const Worksheet& ws) {
                   EXPECT_EQ(ws.BuyerName, "BUYER");
                   EXPECT_EQ(ws.PropertyAddress, "ADDRESS");
                   EXPECT_EQ(ws.SalesPrice, 100000);
                   EXPECT_EQ(ws.LoanAmount, 100000);
                   EXPECT_EQ(ws.InterestRate, 1e-20f);
                   EXPECT_EQ(ws.TermYears, 0);
                 }},
        // Within a two-sided prompt of the walk too: the seller's percent
        // stays, the buyer's is refused.
        StepCase{"WalkKeepsTheFirstSideOfAPrompt", WalkTo("10", "30") + "N\r6\r" + k1e37 + "\r",
                 [](const Worksheet& ws) {
                   EXPECT_EQ(ws.FeeFinanced, "N");
                   EXPECT_EQ(ws.TermYears, 30);
                   EXPECT_EQ(ws.SellerBrokeragePct, 6);
                   EXPECT_EQ(ws.SellerBrokerage, 6000);
                   EXPECT_EQ(ws.BuyerBrokeragePct, 0);
                 }},
        // Screens reached from the worksheet: the calculator, the calculator
        // of the amortization worksheet, the FHA screen.
        StepCase{"CalculatorDividesByZero", "5\r100000\r/\r1\r/0\r",
                 [](const Worksheet& ws) { EXPECT_EQ(ws.SalesPrice, 100000); }},
        StepCase{"AmortizationCalculatorFails", "5\r100000\r8\r10\r30\rA\r/1\r/0\r",
                 [](const Worksheet& ws) { EXPECT_EQ(ws.TermYears, 30); }},
        // An FHA sale whose acquisition passes the float range.
        StepCase{"FhaFigureOverflows",
                 "5\r100000\rFHA\r\r12\r\r1" + k1e37 + "\r5\r34" + k1e37 + "\r",
                 [](const Worksheet& ws) {
                   EXPECT_EQ(ws.LoanType, "2");
                   EXPECT_EQ(ws.SalesPrice, 100000);
                 }},
        // Item 5 of an FHA sale opens the FHA screen; each edit there is a
        // step of its own, so an appraisal too large to hold keeps the price
        // and the edit before it.
        StepCase{"FhaScreenEditsAreStepsOfTheirOwn",
                 "4\r2\r\r5\r100000\r\t\r98000\r\r\r" + std::string("1") + k1e37 + "00\r",
                 [](const Worksheet& ws) {
                   EXPECT_EQ(ws.LoanType, "2");
                   EXPECT_EQ(ws.SalesPrice, 100000);
                   EXPECT_EQ(ws.FhaAppraisedValue, 98000);
                 }}),
    [](const auto& info) { return info.param.name; });

// A missing file (here: no net sheet file to list) starts the worksheet
// afresh, as when it was chosen: the new-worksheet hint shows again.
TEST(FailingStep, MissingFileShowsTheHintAgain) {
  test::FilesSession run("F\rO\r");
  run.app.ws.BuyerName = "MINE";
  EXPECT_FALSE(run.Run([](App& app) { RunTrapped(app, true, RunWorksheet); }));
  EXPECT_EQ(run.con.beeps, (std::vector<BeepRecord>{{1500, 1}, {2500, 2}, {1500, 1}}));
  EXPECT_EQ(run.app.ws.BuyerName, "MINE");
  EXPECT_EQ(run.con.Text(23, 1, 80), kEnterChoice);
}

}  // namespace
}  // namespace mv
