// The sample sales the tests share.
#pragma once

#include "state/record.h"

namespace mv::test {

// A conventional sale of 100,000 with 20,000 down at 10 % for 30 years:
// worked out, an 80,000 loan paying 702.06 a month.
inline Worksheet ConventionalSale() {
  // LoanAmount, the fee answer and the payment stay at their defaults. This is input only: the
  // 80,000 loan exists once the calculations have run.
  Worksheet ws;
  ws.LoanType = "1";
  ws.SalesPrice = 100000;
  ws.DownPayment = 20000;
  ws.InterestRate = 10;
  ws.TermYears = 30;
  return ws;
}

// The FHA worked example: a sale of 100,000 appraised at 100,000, MIP
// 2.25 % financed, no allowable costs, no additional down payment.
inline Worksheet FhaSale() {
  // Neither the down payment nor the loan is set. The FHA calculation fills them, so a test that
  // reads them must recalculate first.
  Worksheet ws;
  ws.LoanType = "2";
  ws.FeeFinanced = "Y";
  ws.SalesPrice = 100000;
  ws.FhaAppraisedValue = 100000;
  ws.FinancedFeePct = 2.25f;
  return ws;
}

// A conventional sale with every printed cost filled, figures as the
// worksheet would leave them (filled directly: the reports only print them).
inline Worksheet FilledWorksheet() {
  // The group sums that ComputeCostTotals adds, such as BuyerLegal, BuyerRecording and the
  // inspections, stay at their defaults here. Running it on this worksheet would leave out the
  // fees behind them, so use the totals below as they stand.
  Worksheet ws;
  ws.BuyerName = "JANE Q. PURCHASER";
  ws.SellerName = "JOHN A. VENDOR";
  ws.PropertyAddress = "1200 HARBOR VIEW DRIVE";
  ws.LoanType = "1";
  ws.SalesPrice = 125000;
  ws.DownPayment = 25000;
  // Price less down payment, 125000 - 25000. The points, the origination fee and the seller's
  // mortgage insurance below are percentages of it.
  ws.LoanAmount = 100000;
  ws.InterestRate = 9;
  ws.TermYears = 30;
  ws.FeeFinanced = "N";
  ws.FinancedFeePct = 3.8f;
  // Zero in spite of the 3.8 %, because the fee is not financed.
  ws.FinancedFee = 0;
  ws.SellerBrokeragePct = 6;
  // Brokerage is on the sales price, not the loan: 6 % of 125000.
  ws.SellerBrokerage = 7500;
  ws.BuyerBrokeragePct = 0.5f;
  ws.BuyerBrokerage = 625;
  ws.SellerPointsPct = 2;
  ws.SellerPoints = 2000;
  ws.BuyerPointsPct = 1.5f;
  ws.BuyerPoints = 1500;
  ws.SellerOriginationPct = 0;
  ws.BuyerOriginationPct = 1;
  ws.BuyerOrigination = 1000;
  ws.SellerMortgageInsPct = 2.25f;
  ws.SellerMortgageIns = 2250;
  ws.BuyerMortgageIns = 412.5f;
  ws.SellerTaxService = 45;
  ws.BuyerTaxService = 55;
  ws.SellerAttorneyFee = 350;
  ws.BuyerAttorneyFee = 425.75f;
  ws.SellerUnderwriting = 90;
  ws.BuyerUnderwriting = 110;
  ws.SellerTitleEndorsement = 25;
  ws.BuyerTitleEndorsement = 35;
  ws.SellerIntangibleTax = 0;
  ws.BuyerIntangibleTax = 200;
  ws.SellerAssumptionFee = 0;
  ws.BuyerAssumptionFee = 150;
  ws.SellerDocumentPrep = 75;
  ws.BuyerDocumentPrep = 95;
  ws.LegalOtherName = "COURIER";
  ws.SellerLegalOther = 30;
  ws.BuyerLegalOther = 40;
  ws.SellerSurvey = 0;
  ws.BuyerSurvey = 275;
  ws.SellerFirstMortgage = 61234.56f;
  ws.SellerLoanPayoff = 61234.56f;
  ws.SellerMipEscrow = 0;
  ws.BuyerMipEscrow = 187.5f;
  ws.SellerTermite = 65;
  ws.BuyerTermite = 0;
  ws.SellerWaterSeptic = 120;
  ws.BuyerWaterSeptic = 0;
  ws.SellerPropertyInspection = 0;
  ws.BuyerPropertyInspection = 300;
  ws.SellerOtherInspection = 45;
  ws.BuyerOtherInspection = 0;
  ws.SellerTaxEscrow = 0;
  ws.BuyerTaxEscrow = 412.34f;
  ws.MonthlyTaxes = 137.45f;
  ws.SellerTitleInsurance = 562.5f;
  ws.BuyerTitleInsurance = 187.5f;
  ws.SellerHazardEscrow = 0;
  ws.BuyerHazardEscrow = 301.5f;
  ws.MonthlyInsurance = 50.25f;
  ws.SellerTransferFee = 125;
  ws.BuyerTransferFee = 0;
  ws.SellerFloodInsurance = 0;
  ws.BuyerFloodInsurance = 96;
  ws.SellerEscrowInterest = 0;
  ws.BuyerEscrowInterest = 246.58f;
  ws.EscrowOther1Name = "HOA TRANSFER";
  ws.SellerEscrowOther1 = 50;
  ws.BuyerEscrowOther1 = 60;
  ws.EscrowOther2Name = "CAPITAL RESERVE";
  ws.SellerEscrowOther2 = 0;
  ws.BuyerEscrowOther2 = 250;
  ws.Other1Name = "HOME WARRANTY+";
  ws.SellerOther1 = 11;
  ws.BuyerOther1 = 12;
  ws.Other2Name = "PEST BOND";
  ws.SellerOther2 = 21;
  ws.BuyerOther2 = 22;
  ws.SellerCreditReport = 0;
  ws.BuyerCreditReport = 55;
  ws.SellerRecordingFee = 18.5f;
  ws.BuyerRecordingFee = 42;
  ws.SellerDeedStamps = 875;
  ws.BuyerDeedStamps = 0;
  ws.SellerNoteStamps = 0;
  ws.BuyerNoteStamps = 350;
  ws.SellerNotaryFee = 10;
  ws.BuyerNotaryFee = 15;
  ws.SellerPhotoFee = 0;
  ws.BuyerPhotoFee = 25;
  ws.SellerAppraisal = 0;
  ws.BuyerAppraisal = 325;
  ws.SellerWarranty = 395;
  ws.BuyerWarranty = 0;
  // The sum of the four amounts after it, 5000 + 100 + 150 + 50; change one and this must follow.
  ws.BuyerCredits = 5300;
  ws.EarnestMoney = 5000;
  ws.BuyerPocOther1 = 100;
  ws.BuyerPocOther2 = 150;
  ws.BuyerPocOther3 = 50;
  // The sum of the next three, 734.56 + 400 + 100.
  ws.SellerCredits = 1234.56f;
  ws.SellerCreditTaxes = 734.56f;
  ws.SellerCreditInterest = 400;
  ws.SellerCreditOther = 100;
  ws.PrincipalInterest = 804.62f;
  // One month of 9 % on 100000 is 750.00 interest; the principal is the rest of the 804.62.
  ws.PaymentPrincipal = 54.62f;
  ws.PaymentInterest = 750;
  ws.AssociationFee = 45;
  ws.MaintenanceFee = 20;
  ws.OtherMonthlyFee = 5;
  // 804.62 + 137.45 + 50.25 + 45 + 20 + 5, and half of BuyerMipEscrow, 93.75.
  ws.TotalMonthlyPayment = 1156.07f;
  ws.SellerTotalCost = 76207.56f;
  ws.BuyerTotalCost = 8633.17f;
  // Price plus credits less costs: 125000 + 1234.56 - 76207.56.
  ws.SellerNetProceeds = 50027.0f;
  // Down payment less credits plus costs: 25000 - 5300 + 8633.17.
  ws.BuyerCashAtClosing = 28333.17f;
  return ws;
}

// The same sale as an FHA loan, with the FHA figures filled in.
inline Worksheet FilledFhaWorksheet() {
  // Fields not set below, such as the price, PrincipalInterest and the closing totals, keep the
  // figures of the conventional sale.
  Worksheet ws = FilledWorksheet();
  ws.LoanType = "2";
  ws.FeeFinanced = "Y";
  ws.FinancedFeePct = 3.8f;
  ws.FhaAppraisedValue = 126000;
  ws.AdditionalDownPayment = 1000;
  ws.FhaAcquisition = 127850;
  ws.FhaMaximumMortgage = 121957.5f;
  // 127850 - 121957.50; with the additional 1000 it makes the down payment of 6892.50.
  ws.FhaMinimumDownPayment = 5892.5f;
  ws.DownPayment = 6892.5f;
  ws.FinancedFee = 4596.38f;
  // 127850 - 6892.50 + 4596.38: the acquisition less the down payment, plus the financed fee.
  ws.LoanAmount = 125553.88f;
  ws.FhaTotalMonthlyPayment = 1178.44f;
  return ws;
}

}  // namespace mv::test
