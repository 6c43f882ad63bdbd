/*
 * Checks the worksheet arithmetic at two levels. The loan, fee, stamp and points cases go through
 * RecalculateWorksheet on a fresh session, so they also see the order in which its steps feed one
 * another; the totals, results and payment cases call one Compute function on a worksheet filled
 * by hand. Expected values are mostly compared exactly, because amounts are stored as floats and
 * the place where a sum is rounded decides the last cents. Cases that depend on this carry figures
 * chosen so that another order of adding or rounding gives a different answer.
 */
#include "money/calculations.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "money/formulas.h"
#include "shell/failure.h"
#include "shell/numeric.h"
#include "shell/picture.h"
#include "support/sample_sales.h"
#include "support/session.h"

namespace mv {
namespace {

// A sale of 100000 with 5000 down, as most cases below use.
Worksheet Sale(const char* loanType, const char* feeFinanced) {
  // Before a fee is added the loan is 100000 - 5000 = 95000, the base of the percentages worked
  // out in the cases below.
  Worksheet ws;
  ws.SalesPrice = 100000;
  ws.DownPayment = 5000;
  ws.LoanType = loanType;
  ws.FeeFinanced = feeFinanced;
  return ws;
}

// Takes a copy, so the caller's worksheet stays as the starting point. The session is new for each
// call: no FHA figures or settings carry over from another case, and with an empty script a read
// of the keyboard would end the run by ScriptEnded.
Worksheet Recalculated(const Worksheet& start) {
  test::Session s;
  s.app.ws = start;
  RecalculateWorksheet(s.app.ws, s.app.fha, s.app.settings);
  return s.app.ws;
}

// Puts the three marks in one string, so that one comparison also catches a mark left over from
// another loan type: "CX F V" means the conventional mark alone is set.
std::string Marks(const Worksheet& ws) {
  return "C" + ws.ConvMark + " F" + ws.FhaMark + " V" + ws.VaMark;
}

// One row of the table: setup changes the base sale before the calculation and check sees only the
// result. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct LoanCase {
  const char* name;
  std::function<void(Worksheet&)> setup;
  std::function<void(const Worksheet&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoanCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const LoanCase& c, std::ostream* os) {
  *os << c.name;
}

class LoanAndFee : public testing::TestWithParam<LoanCase> {};

// The base is conventional with the fee financed; a row that needs another loan type or answer
// must set it in its setup.
TEST_P(LoanAndFee, Applies) {
  Worksheet ws = Sale("1", "Y");
  GetParam().setup(ws);
  GetParam().check(Recalculated(ws));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoanAndFee,
    testing::Values(LoanCase{"ConventionalFinanced",
                             [](Worksheet& ws) {
                               ws.BuyerMortgageInsPct = 1.75f;
                               // Left-over cash amounts for both sides. A fee that goes into the
                               // loan must clear them, or it would be paid twice.
                               ws.BuyerMortgageIns = 99;
                               ws.SellerMortgageIns = 98;
                             },
                             [](const Worksheet& ws) {
                               // 1.75 % of 95000 is 1662.50, and 95000 + 1662.50 = 96662.50. Both
                               // are exact in a float, so exact comparison is fair.
                               EXPECT_EQ(ws.FinancedFee, 1662.5f);
                               EXPECT_EQ(ws.LoanAmount, 96662.5f);
                               EXPECT_EQ(ws.BuyerMortgageIns, 0);
                               EXPECT_EQ(ws.SellerMortgageIns, 0);
                               EXPECT_EQ(ws.FeeFinanced, "Y");
                               EXPECT_EQ(Marks(ws), "CX F V");
                             }},
                    // The loan adds the fee as stored, not as worked out.
                    LoanCase{"ConventionalFinancedAddsTheStoredFee",
                             [](Worksheet& ws) {
                               ws.SalesPrice = 50068;
                               ws.DownPayment = 0;
                               ws.BuyerMortgageInsPct = 3.8f;
                             },
                             [](const Worksheet& ws) {
                               // The fee works out as 1902.583976 and is stored as 1902.583984375.
                               // Added to 50068 that falls exactly halfway between two floats and
                               // goes to the even one, 51970.5859375. Adding the fee before
                               // storing it would give 51970.58203125, shown as 51970.58.
                               EXPECT_EQ(ws.LoanAmount, 51970.5859375f);
                               EXPECT_EQ(FormatPicture("########.##", {ws.LoanAmount}),
                                         "   51970.59");
                             }},
                    LoanCase{"LowerCaseAnswersCount",
                             [](Worksheet& ws) {
                               ws.FeeFinanced = "y";
                               ws.BuyerMortgageInsPct = 1.75f;
                             },
                             [](const Worksheet& ws) {
                               EXPECT_EQ(ws.LoanAmount, 96662.5f);
                               // The answer is understood in either case but is not rewritten in
                               // capitals.
                               EXPECT_EQ(ws.FeeFinanced, "y");
                             }},
                    LoanCase{"ConventionalFinancedWithoutPercentKeepsMarksAndFees",
                             [](Worksheet& ws) {
                               // A percent below zero counts as none and is put back to 0.
                               ws.BuyerMortgageInsPct = -1;
                               ws.FinancedFee = 700;
                               ws.BuyerMortgageIns = 50;
                               ws.SellerMortgageIns = 60;
                               ws.FhaMark = "X";
                             },
                             [](const Worksheet& ws) {
                               EXPECT_EQ(ws.BuyerMortgageInsPct, 0);
                               EXPECT_EQ(ws.FinancedFee, 0);
                               EXPECT_EQ(ws.LoanAmount, 95000);
                               // With no percent to finance, the cash amounts and the marks stay
                               // as they came in, unlike in ConventionalFinanced; even the FHA
                               // mark stays on this conventional loan. Only the financed fee is
                               // cleared, so the loan is the plain 95000.
                               EXPECT_EQ(ws.BuyerMortgageIns, 50);
                               EXPECT_EQ(ws.SellerMortgageIns, 60);
                               EXPECT_EQ(Marks(ws), "C FX V");
                             }},
                    LoanCase{"ConventionalNotFinanced",
                             [](Worksheet& ws) {
                               ws.FeeFinanced = "N";
                               ws.BuyerMortgageInsPct = 1.75f;
                               // An old financed fee. If it were not cleared, the loan could come
                               // out as 95700.
                               ws.FinancedFee = 700;
                             },
                             [](const Worksheet& ws) {
                               EXPECT_EQ(ws.LoanAmount, 95000);
                               // The same 1.75 % of 95000, now a cash cost of the buyer instead of
                               // part of the loan.
                               EXPECT_EQ(ws.BuyerMortgageIns, 1662.5f);
                               EXPECT_EQ(ws.FinancedFee, 0);
                               EXPECT_EQ(Marks(ws), "CX F V");
                             }},
                    LoanCase{"AnyOtherAnswerBecomesN",
                             [](Worksheet& ws) {
                               // A blank is neither Y nor N; the calculation writes N back and
                               // goes on as not financed, which the unchanged loan and the buyer's
                               // cash fee confirm.
                               ws.FeeFinanced = " ";
                               ws.BuyerMortgageInsPct = 1.75f;
                               ws.VaMark = "X";
                             },
                             [](const Worksheet& ws) {
                               EXPECT_EQ(ws.FeeFinanced, "N");
                               EXPECT_EQ(ws.LoanAmount, 95000);
                               EXPECT_EQ(ws.BuyerMortgageIns, 1662.5f);
                               EXPECT_EQ(Marks(ws), "CX F V");
                             }},
                    LoanCase{"NoLoanTypeIsConventional",
                             [](Worksheet& ws) {
                               ws.LoanType = "";
                               ws.FeeFinanced = "Y";
                               ws.BuyerMortgageInsPct = 1.75f;
                             },
                             [](const Worksheet& ws) {
                               // The Y from the setup does not survive: the answer comes back as N
                               // and nothing is added to the loan, though a percent is there.
                               EXPECT_EQ(ws.FeeFinanced, "N");
                               EXPECT_EQ(ws.LoanAmount, 95000);
                               EXPECT_EQ(ws.FinancedFee, 0);
                             }},
                    LoanCase{"SellerPercentFirstBuyerAmountKept",
                             [](Worksheet& ws) {
                               ws.FeeFinanced = "N";
                               ws.SellerMortgageInsPct = 0.5f;
                               ws.BuyerMortgageInsPct = 1.75f;
                               ws.BuyerMortgageIns = 12;
                             },
                             [](const Worksheet& ws) {
                               // The seller's percent is looked at first: 0.5 % of 95000 is 475.
                               // The buyer's 1.75 % would give 1662.50, but it is not worked out
                               // and the 12 already there stays.
                               EXPECT_EQ(ws.SellerMortgageIns, 475);
                               EXPECT_EQ(ws.BuyerMortgageIns, 12);
                             }},
                    LoanCase{"NoPercentsClearTheFees",
                             [](Worksheet& ws) {
                               // Both percents are 0 here, so each of the amounts set below is
                               // left over and must go.
                               ws.FeeFinanced = "N";
                               ws.SellerMortgageIns = 11;
                               ws.BuyerMortgageIns = 12;
                               ws.FinancedFee = 13;
                             },
                             [](const Worksheet& ws) {
                               EXPECT_EQ(ws.SellerMortgageIns, 0);
                               EXPECT_EQ(ws.BuyerMortgageIns, 0);
                               EXPECT_EQ(ws.FinancedFee, 0);
                             }},
                    LoanCase{"VaFinanced",
                             [](Worksheet& ws) {
                               ws.LoanType = "3";
                               ws.BuyerMortgageInsPct = 2;
                               ws.BuyerMortgageIns = 5;
                               ws.SellerMortgageIns = 6;
                             },
                             [](const Worksheet& ws) {
                               // 2 % of 95000 is 1900. The VA fee follows the same path as the
                               // conventional one; only the mark differs.
                               EXPECT_EQ(ws.FinancedFee, 1900);
                               EXPECT_EQ(ws.LoanAmount, 96900);
                               EXPECT_EQ(ws.BuyerMortgageIns, 0);
                               EXPECT_EQ(ws.SellerMortgageIns, 0);
                               EXPECT_EQ(Marks(ws), "C F VX");
                             }},
                    LoanCase{"VaNotFinancedPaysTheFeeInCash",
                             [](Worksheet& ws) {
                               ws.LoanType = "3";
                               ws.FeeFinanced = "n";
                               ws.BuyerMortgageInsPct = 2;
                               ws.FinancedFee = 700;
                             },
                             [](const Worksheet& ws) {
                               EXPECT_EQ(ws.LoanAmount, 95000);
                               // The 1900 that VaFinanced puts on the loan is here the buyer's
                               // cash cost, and the old 700 is gone.
                               EXPECT_EQ(ws.BuyerMortgageIns, 1900);
                               EXPECT_EQ(ws.FinancedFee, 0);
                               EXPECT_EQ(Marks(ws), "C F VX");
                             }}),
    [](const testing::TestParamInfo<LoanCase>& info) { return info.param.name; });

// The FHA rows run the FHA calculation first; these checks hold whatever
// figures it leaves.
Worksheet FhaSale(const char* feeFinanced) {
  // Starts from figures such as an earlier calculation leaves: a loan of 100000 - 4500 = 95500,
  // and 2.25 % of it, 2148.75, added to make 97648.75. The down payment of 5000 is deliberately
  // not 4500 + 250, and the conventional mark is set, so that both have to be put right.
  Worksheet ws = test::FhaSale();
  ws.FeeFinanced = feeFinanced;
  ws.DownPayment = 5000;
  ws.FinancedFee = 2148.75f;
  ws.LoanAmount = 97648.75f;
  ws.FhaMinimumDownPayment = 4500;
  ws.AdditionalDownPayment = 250;
  ws.ConvMark = "X";
  return ws;
}

TEST(FhaLoan, FinancedClearsItem27) {
  Worksheet start = FhaSale("y");
  start.SellerMortgageInsPct = 1;
  start.SellerMortgageIns = 10;
  start.BuyerMortgageInsPct = 2;
  start.BuyerMortgageIns = 20;
  Worksheet ws = Recalculated(start);
  // Compared with the other fields of the result, not with a fixed figure, so the check does not
  // depend on the FHA formulas.
  EXPECT_EQ(ws.DownPayment, ws.FhaMinimumDownPayment + ws.AdditionalDownPayment);
  // With the fee in the loan, item 27 is emptied on both sides, percents as well as amounts.
  EXPECT_EQ(ws.SellerMortgageInsPct, 0);
  EXPECT_EQ(ws.SellerMortgageIns, 0);
  EXPECT_EQ(ws.BuyerMortgageInsPct, 0);
  EXPECT_EQ(ws.BuyerMortgageIns, 0);
  EXPECT_EQ(Marks(ws), "C FX V");
}

TEST(FhaLoan, NotFinancedSellerPays) {
  Worksheet start = FhaSale("N");
  start.SellerMortgageInsPct = 1;
  start.BuyerMortgageInsPct = 2;
  start.BuyerMortgageIns = 20;
  Worksheet ws = Recalculated(start);
  EXPECT_EQ(ws.DownPayment, ws.FhaMinimumDownPayment + ws.AdditionalDownPayment);
  // The expected value is worked out in double and cut to float once, at the end, as the stored
  // amount is; float arithmetic throughout could differ in the last bit.
  EXPECT_EQ(ws.SellerMortgageIns, static_cast<float>(1.0 * ws.LoanAmount / 100));
  EXPECT_EQ(ws.FinancedFee, 0);
  // Once the seller has a percent the buyer's share is cleared, both the 2 % and the 20. This
  // differs from the conventional row SellerPercentFirstBuyerAmountKept, where the buyer's amount
  // stays.
  EXPECT_EQ(ws.BuyerMortgageInsPct, 0);
  EXPECT_EQ(ws.BuyerMortgageIns, 0);
  EXPECT_EQ(Marks(ws), "C FX V");
}

TEST(FhaLoan, NotFinancedBuyerPaysTheMip) {
  Worksheet ws = Recalculated(FhaSale("N"));
  // With no percent on either side the buyer takes over the MIP: percent and amount must match the
  // FHA figures in the same result.
  EXPECT_EQ(ws.BuyerMortgageInsPct, ws.FinancedFeePct);
  EXPECT_EQ(ws.BuyerMortgageIns, ws.FinancedFee);
  EXPECT_EQ(Marks(ws), "C FX V");
}

TEST(LoanBasedCosts, StampsAndTaxAreOnTheLoanWithoutTheFee) {
  // Both answers must give the same costs. With Y the loan is 96662.50, and 0.20 % of that would
  // be 193.33 instead of the 190.00 that 95000 gives.
  for (const char* financed : {"N", "Y"}) {
    Worksheet start = Sale("1", financed);
    start.BuyerMortgageInsPct = 1.75f;
    start.SellerDeedStampRate = 0.20f;
    start.BuyerNoteStampRate = 0.35f;
    start.BuyerIntangibleRate = 0.2f;
    start.BuyerRecordingFee = 10;
    start.BuyerNotaryFee = 5;
    start.BuyerPhotoFee = 2.5f;
    // The seven fees from here to BuyerDocumentPrep are 1 to 7, which add up to 28; one left out
    // changes the sum by its own value.
    start.BuyerTaxService = 1;
    start.BuyerAttorneyFee = 2;
    start.BuyerUnderwriting = 3;
    start.BuyerTitleEndorsement = 4;
    start.BuyerAssumptionFee = 5;
    start.BuyerLegalOther = 6;
    start.BuyerDocumentPrep = 7;
    start.SellerAttorneyFee = 100;
    Worksheet ws = Recalculated(start);
    // Tells which of the two answers a failure below belongs to.
    SCOPED_TRACE(financed);
    EXPECT_EQ(ws.SellerDeedStamps, 190.0f);
    EXPECT_EQ(ws.BuyerDeedStamps, 0);
    // 0.35 % of 95000. It is also part of BuyerRecording, so the stamps must be worked out before
    // the recording sum.
    EXPECT_EQ(ws.BuyerNoteStamps, 332.5f);
    EXPECT_EQ(ws.BuyerIntangibleTax, 190.0f);
    EXPECT_EQ(ws.BuyerLegal, 218.0f);  // 28 of fees + 190 intangible tax
    EXPECT_EQ(ws.SellerLegal, 100.0f);
    EXPECT_EQ(ws.BuyerRecording, 350.0f);  // 10 + 0 + 332.5 + 5 + 2.5
    // The seller's only recording item is the deed stamps.
    EXPECT_EQ(ws.SellerRecording, 190.0f);
  }
}

TEST(LoanBasedCosts, PointsAndOriginationAreOnTheWholeLoan) {
  Worksheet start = Sale("1", "Y");
  start.BuyerMortgageInsPct = 1.75f;
  start.SellerPointsPct = 2;
  start.BuyerPointsPct = 1;
  start.SellerOriginationPct = 0.5f;
  start.BuyerOriginationPct = 1;
  Worksheet ws = Recalculated(start);
  // Here the base is the loan with its fee, 96662.50: 2 % is 1933.25, where 95000 would give 1900.
  // The results keep fractions of a cent, such as 966.625, since nothing rounds them to cents.
  EXPECT_EQ(ws.SellerPoints, 1933.25f);
  EXPECT_EQ(ws.BuyerPoints, 966.625f);
  EXPECT_EQ(ws.SellerOrigination, 483.3125f);
  EXPECT_EQ(ws.BuyerOrigination, 966.625f);
}

// The seller is looked at first, so S also stands when both sides pay. An amount below zero counts
// as not paying.
TEST(TitlePayerMark, FollowsWhoPays) {
  struct {
    float seller, buyer;
    const char* mark;
  } cases[] = {{100, 0, "S"}, {100, 200, "S"}, {0, 200, "B"}, {0, 0, "N/A"}, {-5, 0, "N/A"}};
  for (const auto& c : cases) {
    Worksheet start = Sale("1", "N");
    start.SellerTitleInsurance = c.seller;
    start.BuyerTitleInsurance = c.buyer;
    EXPECT_EQ(Recalculated(start).TitlePayerMark, c.mark) << c.seller << " / " << c.buyer;
  }
}

TEST(CostTotals, AddEveryItemOfItsSide) {
  // Each item a different power of two: a missing, doubled or crossed-over
  // item shows in the total.
  Worksheet ws;
  // The two arrays list the items in the same order, so one index means the same item on both
  // sides. A new cost item has to be added to both arrays, and to the loop count and the expected
  // sums.
  float* seller[] = {&ws.SellerWarranty,       &ws.SellerRecording,   &ws.SellerCreditReport,
                     &ws.SellerMortgageIns,    &ws.SellerOther2,      &ws.SellerTaxEscrow,
                     &ws.SellerOtherEscrow,    &ws.SellerTransferFee, &ws.SellerHazardEscrow,
                     &ws.SellerTitleInsurance, &ws.SellerAppraisal,   &ws.SellerOther1,
                     &ws.SellerInspections,    &ws.SellerMipEscrow,   &ws.SellerLoanPayoff,
                     &ws.SellerOrigination,    &ws.SellerPoints,      &ws.SellerSurvey,
                     &ws.SellerLegal,          &ws.SellerBrokerage};
  float* buyer[] = {
      &ws.BuyerWarranty,     &ws.BuyerRecording,      &ws.BuyerCreditReport, &ws.BuyerMortgageIns,
      &ws.BuyerOther2,       &ws.BuyerTaxEscrow,      &ws.BuyerOtherEscrow,  &ws.BuyerTransferFee,
      &ws.BuyerHazardEscrow, &ws.BuyerTitleInsurance, &ws.BuyerAppraisal,    &ws.BuyerOther1,
      &ws.BuyerInspections,  &ws.BuyerMipEscrow,      &ws.BuyerLoanPayoff,   &ws.BuyerOrigination,
      &ws.BuyerPoints,       &ws.BuyerSurvey,         &ws.BuyerLegal,        &ws.BuyerBrokerage};
  // The seller's items get 1 to 524288 and the buyer's 2 to 1048576. The sums, 1048575 and
  // 2097150, stay below 2^24, where a float still holds whole numbers exactly, so the order of
  // adding plays no part in this test.
  for (int i = 0; i < 20; ++i) {
    *seller[i] = static_cast<float>(1 << i);
    *buyer[i] = static_cast<float>(1 << (i + 1));
  }
  // Credits are not costs. A million on either side would show at once if a total took them in.
  ws.SellerCredits = 1e6f;
  ws.BuyerCredits = 1e6f;
  ComputeCostTotals(ws);
  EXPECT_EQ(ws.SellerTotalCost, (1 << 20) - 1);
  EXPECT_EQ(ws.BuyerTotalCost, (1 << 21) - 2);
}

TEST(CostTotals, StoredPairSumsDecideTheLastCents) {
  // Adding these in double, or one by one into a float, or without storing
  // the sums of pairs, gives 2348167.75.
  Worksheet ws;
  ws.SellerWarranty = ws.BuyerWarranty = 325.79f;
  ws.SellerRecording = ws.BuyerRecording = 326.39f;
  ws.SellerTaxEscrow = ws.BuyerTaxEscrow = 915.64f;
  ws.SellerMipEscrow = ws.BuyerMipEscrow = 382.09f;
  // Payoff and origination form a pair: 2345678.50 + 539.34 = 2346217.84. Floats of this size are
  // 0.25 apart, so the pair is stored as 2346217.75 and loses 0.09 before the rest joins it.
  ws.SellerLoanPayoff = ws.BuyerLoanPayoff = 2345678.5f;
  ws.SellerOrigination = ws.BuyerOrigination = 539.34f;
  ComputeCostTotals(ws);
  EXPECT_EQ(FormatPicture("########.##", {ws.SellerTotalCost}), " 2348167.50");
  EXPECT_EQ(FormatPicture("########.##", {ws.BuyerTotalCost}), " 2348167.50");

  // Here the pair sums alone differ from adding in double (5001670.50) or
  // one by one (5001670.00).
  Worksheet big;
  big.BuyerMortgageIns = 841.67f;
  // Payoff plus origination is 5000448.75, exactly halfway between two floats, which are 0.50
  // apart here. Storing the pair takes it up to 5000449.00, and that quarter is enough to move the
  // total to 5001671.00.
  big.BuyerLoanPayoff = 4999999.5f;
  big.BuyerOrigination = 449.25f;
  big.BuyerPoints = 380.24f;
  ComputeCostTotals(big);
  EXPECT_EQ(FormatPicture("########.##", {big.BuyerTotalCost}), " 5001671.00");

  // Guards the place of Other2. Added to the warranty before the credit report is in, it would
  // make 4352858.75, stored as 4352859.00, and the 981.38 would then bring the total to
  // 4353840.50.
  Worksheet three;
  three.BuyerWarranty = 4352346.5f;
  three.BuyerCreditReport = 981.38f;
  three.BuyerOther2 = 512.25f;
  ComputeCostTotals(three);
  EXPECT_EQ(FormatPicture("########.##", {three.BuyerTotalCost}), " 4353840.00");
}

// Which item pairs with which, and which pairs go together, decides the last
// digits: in these three sets, exchanging any two items of different pairs
// changes at least one total.
TEST(CostTotals, EveryItemHasItsPlaceInThePairing) {
  // Each row is one set and each column one item, in the order of the items table below. Figures
  // near 4000000 can be stored only to the nearest 0.25, so a pair sum drops cents that depend on
  // its partner. The figures go with the totals: change one and the expected total has to be
  // worked out again.
  const std::array<std::array<float, 20>, 3> sets{{
      {200258.80f,  4000050.00f, 4000746.25f, 4000202.25f, 200237.89f,  200165.53f,  386.92f,
       4000328.50f, 200211.17f,  200148.92f,  4000271.75f, 4000325.00f, 4000358.00f, 4000989.75f,
       4000607.75f, 200949.72f,  4000390.50f, 200331.92f,  4000707.25f, 200895.55f},
      {200751.23f,  524.76f,     200719.66f,  200614.16f, 323.26f,     297.92f,    4000850.75f,
       4000557.50f, 4000393.25f, 809.37f,     257.49f,    200763.27f,  200384.19f, 820.34f,
       4000409.75f, 200191.83f,  4000139.50f, 494.44f,    4000690.75f, 200322.41f},
      {200655.30f, 847.70f,     4000862.00f, 4000414.25f, 200942.12f, 200193.77f, 200047.95f,
       399.47f,    4000019.25f, 228.84f,     4000940.00f, 200047.25f, 200251.48f, 200190.20f,
       141.04f,    250.93f,     200434.08f,  4000936.50f, 200854.61f, 200559.12f},
  }};
  // Above 2^24 a float steps by 2, and above 2^25 by 4, so these totals are whole numbers and a
  // different pairing shows as a jump of whole dollars.
  const float totals[] = {45608568.0f, 25410314.0f, 22009214.0f};
  using W = Worksheet;
  // The items in the order of their pairs.
  const std::array<std::pair<float W::*, float W::*>, 20> items{{
      {&W::SellerWarranty, &W::BuyerWarranty},
      {&W::SellerRecording, &W::BuyerRecording},
      {&W::SellerCreditReport, &W::BuyerCreditReport},
      {&W::SellerMortgageIns, &W::BuyerMortgageIns},
      {&W::SellerOther2, &W::BuyerOther2},
      {&W::SellerTaxEscrow, &W::BuyerTaxEscrow},
      {&W::SellerOtherEscrow, &W::BuyerOtherEscrow},
      {&W::SellerTransferFee, &W::BuyerTransferFee},
      {&W::SellerHazardEscrow, &W::BuyerHazardEscrow},
      {&W::SellerTitleInsurance, &W::BuyerTitleInsurance},
      {&W::SellerAppraisal, &W::BuyerAppraisal},
      {&W::SellerOther1, &W::BuyerOther1},
      {&W::SellerInspections, &W::BuyerInspections},
      {&W::SellerMipEscrow, &W::BuyerMipEscrow},
      {&W::SellerLoanPayoff, &W::BuyerLoanPayoff},
      {&W::SellerOrigination, &W::BuyerOrigination},
      {&W::SellerPoints, &W::BuyerPoints},
      {&W::SellerSurvey, &W::BuyerSurvey},
      {&W::SellerLegal, &W::BuyerLegal},
      {&W::SellerBrokerage, &W::BuyerBrokerage},
  }};
  for (std::size_t k = 0; k < sets.size(); ++k) {
    Worksheet ws;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The member pointer is picked first and then applied to ws, because .* binds less tightly
      // than [] and the dot. Both sides get the same figures, so they must reach the same total.
      ws.*items[i].first = sets[k][i];
      ws.*items[i].second = sets[k][i];
    }
    ComputeCostTotals(ws);
    EXPECT_EQ(ws.SellerTotalCost, totals[k]) << k;
    EXPECT_EQ(ws.BuyerTotalCost, totals[k]) << k;
  }
}

// Percent first times the base, then / 100: the other order differs in the
// last bit, and in the cents shown.
TEST(PercentOf, MultipliesBeforeDividing) {
  // In decimals the answer is 7.155, right on the border between 7.15 and 7.16. The float expected
  // here lies just below it and the next float up lies just above.
  EXPECT_EQ(PercentOf(0.477f, 1500), 7.1549997f);
  EXPECT_EQ(FormatPicture("#.##", {PercentOf(0.477f, 1500)}), "7.15");
}

TEST(Results, NetProceedsAndCashAtClosing) {
  Worksheet ws;
  ws.SalesPrice = 100000;
  ws.DownPayment = 5000;
  ws.SellerCredits = 300;
  ws.BuyerCredits = 1000;
  // The totals are set by hand: ComputeResults takes them as they are and does not add up the
  // items.
  ws.SellerTotalCost = 8000.25f;
  ws.BuyerTotalCost = 3500.5f;
  // These two are allowable costs, which count for an FHA loan alone. They are set before the loop
  // to show that the other types ignore them.
  ws.BuyerSurvey = 100;
  ws.BuyerAppraisal = 250;
  for (const char* type : {"1", "3", ""}) {
    ws.LoanType = type;
    ComputeResults(ws);
    // 100000 + 300 - 8000.25 for the seller; 5000 - 1000 + 3500.50 = 7500.50 for the buyer.
    EXPECT_EQ(ws.SellerNetProceeds, 92299.75f);
    EXPECT_EQ(ws.BuyerCashAtClosing, 7500.5f) << type;
  }
  ws.LoanType = "2";
  // For an FHA loan the allowable 100 + 250 = 350 comes off the down payment, and the function
  // returns what remains, 4650. The cash drops by the same 350, from 7500.50 to 7150.50.
  EXPECT_EQ(ComputeResults(ws), 4650);
  EXPECT_EQ(ws.BuyerCashAtClosing, 7150.5f);
  EXPECT_EQ(FhaAllowableCosts(ws, Side::Buyer), 350);
}

TEST(Results, FhaAllowableSumStaysUnroundedInsideTheFormula) {
  // Rounding the nine-item sum to a float first would give 67942.41.
  Worksheet ws;
  ws.LoanType = "2";
  ws.DownPayment = 94731.96f;
  ws.BuyerCredits = 724.07f;
  ws.BuyerTotalCost = 25300.16f;
  ws.BuyerSurvey = 7525.64f;
  ws.BuyerOrigination = 4832.05f;
  ws.BuyerTitleInsurance = 1867.19f;
  ws.BuyerCreditReport = 7911.65f;
  ws.BuyerRecordingFee = 3391.59f;
  ws.BuyerNoteStamps = 8027.35f;
  ws.BuyerAppraisal = 9718.44f;
  ws.BuyerAttorneyFee = 4018.41f;
  ws.BuyerIntangibleTax = 4073.33f;
  // Not part of the sum.
  ws.SellerSurvey = 1;
  // Group sums. The formula takes the recording fee, note stamps, attorney fee and intangible tax
  // singly, so adding these as well would count them twice.
  ws.BuyerRecording = 1;
  ws.BuyerLegal = 1;
  ComputeResults(ws);
  // 94731.96 - 724.07 - 51365.65 + 25300.16 = 67942.40. Near this size floats are about 0.008
  // apart, so one extra rounding on the way can move the cent.
  EXPECT_EQ(FormatPicture("########.##", {ws.BuyerCashAtClosing}), "   67942.40");
  EXPECT_EQ(FormatPicture("########.##", {FhaAllowableCosts(ws, Side::Buyer)}), "   51365.65");
  // The FHA calculation builds the same formula on the helper: same cent.
  EXPECT_EQ(Store(static_cast<double>(ws.DownPayment) - ws.BuyerCredits -
                  FhaAllowableCosts(ws, Side::Buyer) + ws.BuyerTotalCost),
            ws.BuyerCashAtClosing);
}

TEST(Payment, LevelPaymentAndItsParts) {
  Worksheet ws;
  ws.LoanAmount = 100000;
  ws.InterestRate = 10;
  ws.TermYears = 30;
  ws.MonthlyTaxes = 150;
  ws.MonthlyInsurance = 40;
  // Half of this goes into the monthly total: 79.20 adds 39.60.
  ws.BuyerMipEscrow = 79.2f;
  ws.AssociationFee = 25;
  ws.MaintenanceFee = 10;
  ws.OtherMonthlyFee = 5;
  ComputePayment(ws);
  EXPECT_EQ(FormatPicture("####.##", {ws.PrincipalInterest}), " 877.57");
  EXPECT_EQ(FormatPicture("####.##", {ws.PaymentInterest}), " 833.33");
  EXPECT_EQ(FormatPicture("####.##", {ws.PaymentPrincipal}), "  44.24");
  // The picture shows cents only; this also fixes the digits behind them.
  EXPECT_EQ(ws.PrincipalInterest, 877.57157f);
  // The principal is what the stored interest leaves of the stored payment, so the two parts and
  // the payment agree. The interest is one month on the full loan, 100000 x 10 % / 12.
  EXPECT_EQ(ws.PaymentPrincipal, ws.PrincipalInterest - ws.PaymentInterest);
  EXPECT_EQ(FormatPicture("####.##", {ws.TotalMonthlyPayment}), "1147.17");  // 877.57 + 230 + 39.60
}

TEST(Payment, FractionalTermIsNotRounded) {
  const struct {
    float rate, term;
    const char* shown;
  } cases[] = {{6, 15.5f, " 827.09"},    // 186 payments
               {10, 29.5f, " 879.96"}};  // 354, where 30 years gives 877.57
  for (const auto& c : cases) {
    Worksheet ws;
    ws.LoanAmount = 100000;
    ws.InterestRate = c.rate;
    // Half years give whole numbers of months, 15.5 x 12 = 186. Rounding the term to whole years
    // would move it by six payments.
    ws.TermYears = c.term;
    ComputePayment(ws);
    EXPECT_EQ(FormatPicture("####.##", {ws.PrincipalInterest}), c.shown) << c.term;
  }
}

TEST(Payment, NeedsLoanRateAndTerm) {
  struct {
    // Each row spoils one of the three inputs, by a zero or a negative value, and keeps the other
    // two good.
    float loan, rate, term;
  } cases[] = {{0, 10, 30}, {100000, 0, 30}, {100000, 10, 0}, {-5, 10, 30}, {100000, -1, 30}};
  for (const auto& c : cases) {
    Worksheet ws;
    ws.LoanAmount = c.loan;
    ws.InterestRate = c.rate;
    ws.TermYears = c.term;
    // Four different markers: if an input is missing, ComputePayment must leave the old results
    // alone instead of clearing them. The taxes of 100 show that the monthly total is not worked
    // out either.
    ws.PrincipalInterest = 1;
    ws.PaymentInterest = 2;
    ws.PaymentPrincipal = 3;
    ws.TotalMonthlyPayment = 4;
    ws.MonthlyTaxes = 100;
    ComputePayment(ws);
    EXPECT_EQ(ws.PrincipalInterest, 1);
    EXPECT_EQ(ws.PaymentInterest, 2);
    EXPECT_EQ(ws.PaymentPrincipal, 3);
    EXPECT_EQ(ws.TotalMonthlyPayment, 4);
  }
}

TEST(Payment, RateTooSmallToCountIsAFailure) {
  Worksheet ws;
  ws.LoanAmount = 100000;
  // Above zero, so it gets past the check on the inputs, but 1 plus a month of this rate is
  // exactly 1 in double. The level payment formula then has a divisor of zero, which must end as a
  // failure and not as an infinite payment.
  ws.InterestRate = 1e-20f;
  ws.TermYears = 30;
  EXPECT_THROW(ComputePayment(ws), RunTimeFailure);
}

TEST(Overflow, AnAmountBeyondFloatIsAFailure) {
  Worksheet ws;
  // Each amount fits in a float, whose limit is about 3.4e38, but their sum of 6e38 does not. The
  // failure has to come when the sum is stored.
  ws.BuyerLoanPayoff = 3e38f;
  ws.BuyerOrigination = 3e38f;
  EXPECT_THROW(ComputeCostTotals(ws), RunTimeFailure);
  test::Session s;
  s.app.ws = Sale("1", "N");
  s.app.ws.SalesPrice = 3e38f;
  // Taking away a negative down payment adds it, so the loan would be 6e38. This shows that the
  // failure also comes out through the whole recalculation.
  s.app.ws.DownPayment = -3e38f;
  EXPECT_THROW(RecalculateWorksheet(s.app.ws, s.app.fha, s.app.settings), RunTimeFailure);
}

}  // namespace
}  // namespace mv
