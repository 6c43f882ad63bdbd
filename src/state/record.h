// The one worksheet record: parties, property, loan, the closing costs
// split seller/buyer, the detail values behind them, credits, the monthly
// payment, results and FHA figures. Every screen reads and writes it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mv {

struct Worksheet {
  // Parties, property and loan (items 1 to 9).
  std::string BuyerName;
  std::string SellerName;
  std::string PropertyAddress;
  std::string LoanType;  // "1" conventional, "2" FHA, "3" VA
  float SalesPrice = 0;
  float DownPayment = 0;
  float LoanAmount = 0;
  float InterestRate = 0;
  float TermYears = 0;
  std::string FeeFinanced;  // "Y" or "N", compared in upper case
  float FinancedFeePct = 0;
  float FinancedFee = 0;

  // Closing-cost items 10 to 29.
  float SellerBrokerage = 0;
  float BuyerBrokerage = 0;
  float SellerLegal = 0;
  float BuyerLegal = 0;
  float SellerSurvey = 0;
  float BuyerSurvey = 0;
  float SellerPoints = 0;
  float BuyerPoints = 0;
  float SellerOrigination = 0;
  float BuyerOrigination = 0;
  float SellerLoanPayoff = 0;
  float BuyerLoanPayoff = 0;
  float SellerMipEscrow = 0;
  float BuyerMipEscrow = 0;
  float SellerInspections = 0;
  float BuyerInspections = 0;
  float SellerTaxEscrow = 0;
  float BuyerTaxEscrow = 0;
  float SellerTitleInsurance = 0;
  float BuyerTitleInsurance = 0;
  float SellerHazardEscrow = 0;
  float BuyerHazardEscrow = 0;
  float SellerTransferFee = 0;
  float BuyerTransferFee = 0;
  float SellerOtherEscrow = 0;
  float BuyerOtherEscrow = 0;
  float SellerOther1 = 0;
  float BuyerOther1 = 0;
  float SellerOther2 = 0;
  float BuyerOther2 = 0;
  float SellerCreditReport = 0;
  float BuyerCreditReport = 0;
  float SellerRecording = 0;
  float BuyerRecording = 0;
  float SellerMortgageIns = 0;
  float BuyerMortgageIns = 0;
  float SellerAppraisal = 0;
  float BuyerAppraisal = 0;
  float SellerWarranty = 0;
  float BuyerWarranty = 0;
  std::string Other1Name;  // names items 23 and 24 (15 shown)
  std::string Other2Name;

  // Percents of items 10, 13, 14 and 27.
  float SellerBrokeragePct = 0;
  float BuyerBrokeragePct = 0;
  float SellerPointsPct = 0;
  float BuyerPointsPct = 0;
  float SellerOriginationPct = 0;
  float BuyerOriginationPct = 0;
  float SellerMortgageInsPct = 0;
  float BuyerMortgageInsPct = 0;

  // Detail values: recording, stamps, filing (26).
  float SellerRecordingFee = 0;
  float BuyerRecordingFee = 0;
  float SellerDeedStamps = 0;
  float BuyerDeedStamps = 0;
  float SellerDeedStampRate = 0;
  float BuyerDeedStampRate = 0;
  float SellerNoteStamps = 0;
  float BuyerNoteStamps = 0;
  float SellerNoteStampRate = 0;
  float BuyerNoteStampRate = 0;
  float SellerNotaryFee = 0;
  float BuyerNotaryFee = 0;
  float SellerPhotoFee = 0;
  float BuyerPhotoFee = 0;

  // Detail values: legal and preparation (11).
  float SellerTaxService = 0;
  float BuyerTaxService = 0;
  float SellerAttorneyFee = 0;
  float BuyerAttorneyFee = 0;
  float SellerUnderwriting = 0;
  float BuyerUnderwriting = 0;
  float SellerTitleEndorsement = 0;
  float BuyerTitleEndorsement = 0;
  float SellerIntangibleTax = 0;
  float BuyerIntangibleTax = 0;
  float SellerIntangibleRate = 0;
  float BuyerIntangibleRate = 0;
  float SellerAssumptionFee = 0;
  float BuyerAssumptionFee = 0;
  float SellerDocumentPrep = 0;
  float BuyerDocumentPrep = 0;
  float SellerLegalOther = 0;
  float BuyerLegalOther = 0;
  std::string LegalOtherName;  // 20 shown

  // Detail values: mortgage balance (15).
  float SellerFirstMortgage = 0;
  float BuyerFirstMortgage = 0;
  float SellerSecondMortgage = 0;
  float BuyerSecondMortgage = 0;

  // Detail values: inspection fees (17).
  float SellerTermite = 0;
  float BuyerTermite = 0;
  float SellerWaterSeptic = 0;
  float BuyerWaterSeptic = 0;
  float SellerPropertyInspection = 0;
  float BuyerPropertyInspection = 0;
  float SellerOtherInspection = 0;
  float BuyerOtherInspection = 0;

  // Detail values: taxes (18).
  float SellerYearlyTaxes = 0;
  float BuyerYearlyTaxes = 0;
  float SellerTaxMonths = 0;
  float BuyerTaxMonths = 0;
  float MonthlyTaxes = 0;  // buyer only

  // Detail values: insurance escrow (20).
  float SellerYearlyInsurance = 0;
  float BuyerYearlyInsurance = 0;
  float SellerInsuranceMonths = 0;
  float BuyerInsuranceMonths = 0;
  float MonthlyInsurance = 0;  // buyer only

  // Detail values: other escrow (22).
  float SellerFloodInsurance = 0;
  float BuyerFloodInsurance = 0;
  float SellerEscrowInterest = 0;
  float BuyerEscrowInterest = 0;
  float SellerEscrowOther1 = 0;
  float BuyerEscrowOther1 = 0;
  float SellerEscrowOther2 = 0;
  float BuyerEscrowOther2 = 0;
  std::string EscrowOther1Name;  // 20 shown
  std::string EscrowOther2Name;

  // Credits (items 30 and 31).
  float BuyerCredits = 0;
  float EarnestMoney = 0;
  float BuyerPocOther1 = 0;
  float BuyerPocOther2 = 0;
  float BuyerPocOther3 = 0;
  float SellerCredits = 0;
  float SellerCreditTaxes = 0;
  float SellerCreditInterest = 0;
  float SellerCreditOther = 0;

  // Monthly payment (item 32).
  float PrincipalInterest = 0;
  float PaymentPrincipal = 0;  // not kept in the net sheet file
  float PaymentInterest = 0;   // not kept in the net sheet file
  float AssociationFee = 0;
  float MaintenanceFee = 0;
  float OtherMonthlyFee = 0;
  float TotalMonthlyPayment = 0;
  float MonthlyMip = 0;

  // Results.
  float SellerTotalCost = 0;
  float BuyerTotalCost = 0;
  float SellerNetProceeds = 0;
  float BuyerCashAtClosing = 0;

  // FHA figures.
  float FhaAppraisedValue = 0;
  float AdditionalDownPayment = 0;
  float FhaMinimumDownPayment = 0;
  float FhaAcquisition = 0;
  float FhaMaximumMortgage = 0;
  float FhaTotalMonthlyPayment = 0;

  // Markers.
  float SellerTitleMode = 0;  // 0 none, 1 from the rate table, 2 by hand
  float BuyerTitleMode = 0;
  std::string TitlePayerMark;  // "S", "B" or "N/A"
  std::string ConvMark;        // "X" in the one matching the loan type
  std::string FhaMark;
  std::string VaMark;

  // Slots that keep the net sheet file's layout; no screen uses them.
  // ReservedText[i] is reserved text i + 1.
  std::array<std::string, 37> ReservedText;
  std::array<float, 3> ReservedAmount{};

  bool operator==(const Worksheet&) const = default;
};

// Code texts are compared in upper case.
std::string Upper(std::string_view text);
// Loan type "2", in either case.
bool IsFhaLoan(const Worksheet& ws);

// The "X" marks of the loan type: conventional, FHA, VA.
void SetLoanMarks(Worksheet& ws, const char* conv, const char* fha, const char* va);
// The marks of loan type "1", "2" or "3" (in either case); any other type
// leaves them as they are.
void MarkLoanType(Worksheet& ws);

// Empties the record for a new worksheet. The names of the "other" rows of
// the legal and other escrow screens, and reserved texts 22 to 35 and 37,
// are kept.
void ClearWorksheet(Worksheet& ws);
// Whether the worksheet holds nothing: what ClearWorksheet leaves, but for
// the codes the new-worksheet walk sets when its answer is left empty (a
// conventional loan, no fee financed, "N/A" for the title payer).
bool IsEmptyWorksheet(const Worksheet& ws);

}  // namespace mv
