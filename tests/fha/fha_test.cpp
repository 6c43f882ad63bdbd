#include <gtest/gtest.h>

#include "money/fha_calculation.h"
#include "shell/failure.h"
#include "shell/picture.h"
#include "support/sample_sales.h"
#include "support/session.h"

namespace mv {
namespace {

// The worked example.
AppState Example() {
  AppState st;
  st.ws = test::FhaSale();
  return st;
}

AppState Calculated(AppState st) {
  RunFhaCalculation(st.ws, st.fha, st.settings);
  return st;
}

// A figure as the screens show it: the float rounded to cents.
std::string Cents(float v) {
  const std::string shown = FormatPicture("#########.##", {v});
  return shown.substr(shown.find_first_not_of(' '));
}

TEST(FhaCalculation, WorkedExample) {
  const AppState st = Calculated(Example());
  const Worksheet& ws = st.ws;
  EXPECT_EQ(ws.FhaAcquisition, 100000);
  EXPECT_EQ(ws.FhaMaximumMortgage, 95500);
  EXPECT_EQ(st.fha.FhaAppraisalLimit, 97750);
  EXPECT_EQ(st.fha.FhaAppraisalPctText, "97.75%");
  EXPECT_EQ(ws.LoanAmount - ws.FinancedFee, 95500);  // the base loan
  EXPECT_EQ(ws.FinancedFee, 2148.75f);
  EXPECT_EQ(ws.LoanAmount, 97648.75f);
  EXPECT_EQ(ws.FhaMinimumDownPayment, 4500);
  EXPECT_EQ(ws.DownPayment, 4500);
  // 95,500 x 0.0004151 = 39.642, down to the dime.
  EXPECT_EQ(Cents(ws.MonthlyMip), "39.60");
  EXPECT_EQ(ws.FhaMark, "X");
  EXPECT_EQ(ws.BuyerCashAtClosing, 4500);
}

// The cases that differ from the worked example in one or two inputs.
TEST(FhaCalculation, LimitsAndThresholds) {
  struct Case {
    const char* name;
    float price, appraised, additional;
    float acquisition, maximum, limit;
    const char* pctText;
    float base, minimumDown, downPayment;
  } cases[] = {
      {"appraisal is the lesser limit", 100000, 95000, 0,  //
       100000, 95500, 92862.5f, "97.75%", 92862.5f, 7137.5f, 7137.5f},
      {"below the threshold: the 97 % rule", 49999.99f, 60000, 0,  //
       49950, 48450, 59250, "98.75%", 48450, 1500, 1500},
      {"at the threshold: the 95 % rule", 50000, 60000, 0,  //
       50000, 48000, 58650, "97.75%", 48000, 2000, 2000},
      // 97,698.21 x 0.9775 is 95,500 as a float: a tie takes the appraisal.
      {"tie of the two limits", 100000, 97698.21f, 0,  //
       100000, 95500, 95500, "97.75%", 95500, 4500, 4500},
      {"additional down payment lowers the base", 100000, 100000, 1000,  //
       100000, 95500, 97750, "97.75%", 94500, 4500, 5500},
      {"sale price 0", 0, 0, 0,  //
       0, 0, 0, "98.75%", 0, 0, 0},
      {"acquisition cut to $50", 123449.99f, 200000, 0,  //
       123400, 117700, 195500, "97.75%", 117700, 5700, 5700},
      // The cut in hundreds loses a cent on an exact multiple of $50 below
      // about $44,700, so such an acquisition comes out $50 lower.
      {"exact multiple of $50 below 44,700", 10000, 10000, 0,  //
       9950, 9650, 9875, "98.75%", 9650, 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState st = Example();
    st.ws.SalesPrice = c.price;
    st.ws.FhaAppraisedValue = c.appraised;
    st.ws.AdditionalDownPayment = c.additional;
    RunFhaCalculation(st.ws, st.fha, st.settings);
    const Worksheet& ws = st.ws;
    EXPECT_EQ(ws.FhaAcquisition, c.acquisition);
    EXPECT_EQ(ws.FhaMaximumMortgage, c.maximum);
    EXPECT_EQ(st.fha.FhaAppraisalLimit, c.limit);
    EXPECT_EQ(st.fha.FhaAppraisalPctText, c.pctText);
    EXPECT_EQ(ws.FinancedFee, static_cast<float>(c.base * 2.25 / 100));
    EXPECT_EQ(ws.LoanAmount, static_cast<float>(c.base + static_cast<double>(ws.FinancedFee)));
    EXPECT_EQ(ws.FhaMinimumDownPayment, c.minimumDown);
    EXPECT_EQ(ws.DownPayment, c.downPayment);
  }
}

// MIP paid at closing: the loan is the maximum mortgage, the minimum down
// payment is the adjusted price less the maximum mortgage, and the MIP goes
// to the buyer's item 27 unless the seller has a percent.
TEST(FhaCalculation, MipPaidAtClosing) {
  AppState buyer = Example();
  buyer.ws.FeeFinanced = "n";
  buyer.ws.FhaAppraisedValue = 95000;  // the lesser limit does not enter the loan
  buyer.ws.AdditionalDownPayment = 500;
  RunFhaCalculation(buyer.ws, buyer.fha, buyer.settings);
  EXPECT_EQ(buyer.ws.LoanAmount, 95500);
  EXPECT_EQ(buyer.ws.FinancedFee, static_cast<float>(92362.5 * 2.25 / 100));
  EXPECT_EQ(buyer.ws.BuyerMortgageInsPct, 2.25f);
  EXPECT_EQ(buyer.ws.BuyerMortgageIns, buyer.ws.FinancedFee);
  EXPECT_EQ(buyer.ws.FhaMinimumDownPayment, 4500);
  EXPECT_EQ(buyer.ws.DownPayment, 5000);

  AppState seller = Example();
  seller.ws.FeeFinanced = "";
  seller.ws.SellerMortgageInsPct = 1;
  RunFhaCalculation(seller.ws, seller.fha, seller.settings);
  EXPECT_EQ(seller.ws.LoanAmount, 95500);
  EXPECT_EQ(seller.ws.SellerMortgageIns, 955);
  EXPECT_EQ(seller.ws.FinancedFee, 0);
  EXPECT_EQ(seller.ws.BuyerMortgageIns, 0);
  EXPECT_EQ(seller.ws.FhaMinimumDownPayment, 4500);
}

TEST(FhaCalculation, FinancedClearsTheClosingMip) {
  AppState st = Example();
  st.ws.SellerMortgageInsPct = 1;
  st.ws.BuyerMortgageInsPct = 2;
  st.ws.SellerMortgageIns = 3;
  st.ws.BuyerMortgageIns = 4;
  st.ws.VaMark = "X";
  RunFhaCalculation(st.ws, st.fha, st.settings);
  EXPECT_EQ(st.ws.SellerMortgageInsPct, 0);
  EXPECT_EQ(st.ws.BuyerMortgageInsPct, 0);
  EXPECT_EQ(st.ws.SellerMortgageIns, 0);
  EXPECT_EQ(st.ws.BuyerMortgageIns, 0);
  EXPECT_EQ(st.ws.VaMark, "");
}

// The premium is an allowable cost: pass 1 figures it on the sale price,
// pass 2 on pass 1's loan.
//   pass 1: premium on 100,000 = 325.00; acquisition 100,325 -> 100,300;
//           maximum 95,785 -> 95,750; loan 95,750 + 2,154.375; origination
//           979.04
//   pass 2: premium on 97,904.375 (taken as 97,900) = 318.70; acquisition
//           101,297.74 -> 101,250; maximum 96,687.50 -> 96,650; loan
//           96,650 + 2,174.625 = 98,824.625
TEST(FhaCalculation, SecondPassRefiguresTheBuyersPremium) {
  AppState st = Example();
  st.ws.BuyerTitleMode = 1;
  st.ws.SellerTitleMode = 1;  // only the buyer's is refigured
  st.ws.SellerTitleInsurance = 111;
  st.ws.BuyerOriginationPct = 1;
  RunFhaCalculation(st.ws, st.fha, st.settings);
  const Worksheet& ws = st.ws;
  EXPECT_EQ(Cents(ws.BuyerTitleInsurance), "318.70");
  EXPECT_EQ(ws.SellerTitleInsurance, 111);
  EXPECT_EQ(ws.FhaAcquisition, 101250);
  EXPECT_EQ(ws.FhaMaximumMortgage, 96650);
  EXPECT_EQ(ws.LoanAmount, 98824.625f);
  EXPECT_EQ(ws.BuyerOrigination, static_cast<float>(98824.625 / 100));
}

TEST(FhaCalculation, SellersPremiumWhenTheBuyersIsNotAutomatic) {
  AppState st = Example();
  st.ws.SellerTitleMode = 1;
  st.ws.BuyerTitleMode = 2;
  st.ws.BuyerTitleInsurance = 100;
  RunFhaCalculation(st.ws, st.fha, st.settings);
  // The buyer's 100 lifts the acquisition to 100,100, the maximum to 95,550
  // and the loan to 97,699.875; pass 2 prices the owner's policy on that loan,
  // taken as 97,700.
  EXPECT_EQ(st.ws.LoanAmount, 97699.875f);
  EXPECT_EQ(st.ws.SellerTitleInsurance, static_cast<float>(97700.0 * 4 / 1000 + 25));
  EXPECT_EQ(st.ws.BuyerTitleInsurance, 100);
}

TEST(FhaCalculation, LoanBasedCostsAndPayment) {
  AppState st = Example();
  Worksheet& ws = st.ws;
  ws.SellerPointsPct = 1;
  ws.BuyerNoteStampRate = 0.35f;
  ws.BuyerRecordingFee = 40;
  ws.BuyerIntangibleRate = 0.2f;
  ws.BuyerAttorneyFee = 100;
  ws.InterestRate = 10;
  ws.TermYears = 30;
  ws.MonthlyTaxes = 100;
  ws.BuyerMipEscrow = 80;
  ws.BuyerCredits = 1000;
  RunFhaCalculation(st.ws, st.fha, st.settings);
  // Taxes and stamps on the base loan; points on the whole loan.
  EXPECT_EQ(ws.SellerPoints, static_cast<float>(ws.LoanAmount / 100.0));
  EXPECT_EQ(ws.BuyerIntangibleTax,
            static_cast<float>((static_cast<double>(ws.LoanAmount) - ws.FinancedFee) * 0.2f / 100));
  EXPECT_EQ(
      ws.BuyerNoteStamps,
      static_cast<float>((static_cast<double>(ws.LoanAmount) - ws.FinancedFee) * 0.35f / 100));
  EXPECT_EQ(ws.BuyerRecording, static_cast<float>(40.0 + ws.BuyerNoteStamps));
  EXPECT_EQ(ws.BuyerLegal, static_cast<float>(100.0 + ws.BuyerIntangibleTax));
  // 8.7757 a month per 1,000 at 10 % for 30 years.
  EXPECT_NEAR(ws.PrincipalInterest, ws.LoanAmount * 0.0087757157, 0.005);
  EXPECT_FLOAT_EQ(ws.PaymentInterest, ws.LoanAmount * 10 / 1200.0f);
  EXPECT_FLOAT_EQ(ws.PaymentPrincipal, ws.PrincipalInterest - ws.PaymentInterest);
  EXPECT_FLOAT_EQ(ws.FhaTotalMonthlyPayment, ws.PrincipalInterest + 100 + 40);
  // Allowable buyer costs come off the cash at closing, the rest stays.
  EXPECT_EQ(ws.BuyerCashAtClosing,
            static_cast<float>(static_cast<double>(ws.DownPayment) - 1000 -
                               (100.0 + ws.BuyerIntangibleTax + 40 + ws.BuyerNoteStamps) +
                               ws.BuyerTotalCost));
}

TEST(FhaCalculation, ZeroRateKeepsThePayment) {
  AppState st = Example();
  st.ws.PrincipalInterest = 1;
  st.ws.PaymentInterest = 2;
  st.ws.PaymentPrincipal = 3;
  st.ws.TermYears = 30;
  RunFhaCalculation(st.ws, st.fha, st.settings);
  EXPECT_EQ(st.ws.PrincipalInterest, 1);
  EXPECT_EQ(st.ws.PaymentInterest, 2);
  EXPECT_EQ(st.ws.PaymentPrincipal, 3);
}

TEST(FhaCalculation, OverflowIsAFailure) {
  AppState price = Example();
  price.ws.SalesPrice = 3.4e38f;
  price.ws.BuyerSurvey = 1e38f;
  EXPECT_THROW(RunFhaCalculation(price.ws, price.fha, price.settings), RunTimeFailure);
  AppState mip = Example();
  mip.ws.FinancedFeePct = 1e38f;
  EXPECT_THROW(RunFhaCalculation(mip.ws, mip.fha, mip.settings), RunTimeFailure);
  AppState additional = Example();
  additional.ws.AdditionalDownPayment = -3.4e38f;
  additional.ws.FhaAppraisedValue = 3.4e38f;
  EXPECT_THROW(RunFhaCalculation(additional.ws, additional.fha, additional.settings),
               RunTimeFailure);
}

}  // namespace
}  // namespace mv
