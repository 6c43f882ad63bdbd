/*
 * Prints the two-page FHA worksheet from constant tables of lines. The tables hold labels,
 * columns, formats and pointers to members, not amounts, so the same tables serve any record;
 * RunLines pairs them with the record, the FHA figures and the figures that FormFigures derives.
 * No arithmetic is done here: totals arrive already formed, and the signs and rates between them
 * are printed text. Page 1 must run before page 2, because it stores a total into the record and
 * page 2's figures are formed after that.
 */
#include "reports/fha_printouts.h"

#include "reports/report_lines.h"

namespace mv {
namespace {

// The three formats are each 10 characters wide with the point in the eighth place. Printed at 65
// they fill columns 65 to 74 and put every point in column 72. A format that begins with a sign
// and a blank, such as "- ######.##", is 11 wide and is placed at 64, which brings its point to 72
// as well.
constexpr std::string_view kFigure = "$######.##";
constexpr std::string_view kCost = "#######.##";
// Four blanks stand in for the places a monthly item does not use, leaving three digits before the
// point. The monthly total has its own format with four.
constexpr std::string_view kMonthly = "    ###.##";

// Label at 15, then the value's item at col.
constexpr Line Row(std::string_view label, int col, Part value) {
  // With the value at 65 a label has room for 50 characters, columns 15 to 64; with a signed value
  // at 64 it has 49. The longest labels, padded with blanks after their letter, use all 50.
  return L(At(15), Txt(label), At(col), value);
}
// The view is cut from a literal of two blanks, so n must not exceed 2. For more empty lines
// repeat the line with Times, as Times(3, Blank(2)) does, rather than raising n.
constexpr Line Blank(int n) {
  return L(Txt(std::string_view("  ", static_cast<std::size_t>(n))));
}
constexpr Line Rule() {
  return L(At(15), Txt(kRule));
}
// Drawn under an amount column, from the column where the 10-wide formats start, to mark that the
// next row is a result.
constexpr Line Dashes() {
  return L(At(65), Txt(kTenHyphens));
}
// An allowable cost of page 2: seller at 48, buyer at 65.
constexpr Line Allowable(std::string_view label, float W::*seller, float W::*buyer) {
  // Both amounts use the same 10-wide format, so the seller's fills columns 48 to 57 and the
  // buyer's 65 to 74, under headings padded to the same width. The label must end before column
  // 48, which leaves it 33 characters.
  return L(At(15), Txt(label), At(48), Amt(seller, kCost), At(65), Amt(buyer, kCost));
}

// The 95 % and 97 % blocks exclude each other by sale price: exactly 50000 takes the second. They
// have nine lines and four, while the 12 filler lines before the page number are the same for
// both. The rates .95 and .97 and the 500.00 are fixed text, so changing them here alters no
// amount; the appraisal percentage, by contrast, is read from the FHA figures. BaseLoan appears
// twice on purpose: with "=" as the result of the down payment subtractions, then with "+" as the
// amount added to the insurance premium to reach the amount financed.
constexpr std::array kPage1Top{
    NoEnd(L(Seq(Sequence::FhaPage1SetUp), Letterhead())),
    Times(3, Blank(2)),
    L(At(15), Txt("               FHA ACQUISITION: WORKSHEET"), Txt("  ")),
    Times(2, Blank(2)),
    L(At(15), Txt("BUYER "), At(24), Name(&W::BuyerName), At(60), Txt("DATE"), At(65),
      FigText(&F::Date)),
    L(At(15), Txt("ADDRESS:"), At(24), Name(&W::PropertyAddress)),
    Rule(),
    Blank(2),
    Row("TOTAL SALE PRICE                       (A)        ", 65, Amt(&W::SalesPrice, kFigure)),
    Row("PLUS: TOTAL ALLOWABLE CLOSING COSTS    (B)", 65, Fig(&F::AllowableTotal, kFigure)),
    Row("LESS: SELLER PAID CLOSING COSTS        (C)", 64, Fig(&F::SellerAllowable, "- ######.##")),
    L(At(65), Txt("----------"), Txt(" ")),
    Row("FHA ADJUSTED PRICE - IF ABOVE $50,000  (D)", 65, Amt(&W::FhaAcquisition, kFigure)),
    // Sale price above 50000: the 95 % block.
    Only(When::Above50000,
         L(At(15), Txt("            MAXIMUM MORTGAGE IS 95 %"), At(64), Txt("x       .95"))),
    Only(When::Above50000,
         L(At(15), Txt("            OF ACQUISITION       "), At(65), Txt(kTenHyphens))),
    Only(When::Above50000, L(At(65), Fig(&F::MortgageLess500, kFigure))),
    Only(When::Above50000, L(At(64), Txt("+    500.00"))),
    Only(When::Above50000, Dashes()),
    Only(When::Above50000, Row("MAXIMUM MORTGAGE                       (E)", 65,
                               Amt(&W::FhaMaximumMortgage, kFigure))),
    Only(When::Above50000, Blank(2)),
    Only(When::Above50000, Rule()),
    Only(When::Above50000, Blank(2)),
    // 50000 or less: the 97 % block.
    Only(When::AtMost50000,
         L(At(15), Txt("           MAXIMUM MORTGAGE IS 97 % "), At(64), Txt("x       .97"))),
    Only(When::AtMost50000,
         L(At(15), Txt("           OF ACQUISITION      "), At(65), Txt(kTenHyphens))),
    Only(When::AtMost50000, Row("MAXIMUM MORTGAGE                       (E)", 65,
                                Amt(&W::FhaMaximumMortgage, kFigure))),
    Only(When::AtMost50000, Blank(2)),
    // Both.
    Row("FHA APPRAISED VALUE                    (F)        ", 65,
        Amt(&W::FhaAppraisedValue, kFigure)),
    L(At(15), Txt("Appraisal x "), FhaText(&FhaFigures::FhaAppraisalPctText),
      Txt(" =                   (G)"), At(65), FhaAmt(&FhaFigures::FhaAppraisalLimit, kFigure)),
    Blank(2),
    Rule(),
    Blank(2),
    Row("FHA ACQUISITION AMOUNT                 (D)        ", 65, Amt(&W::FhaAcquisition, kFigure)),
    Row("LESS: FHA MINIMUM DOWN PAYMENT         (H)", 64,
        Amt(&W::FhaMinimumDownPayment, "- ######.##")),
    Row("LESS: ADDITIONAL DOWN PAYMENT          (I)", 64,
        Amt(&W::AdditionalDownPayment, "- ######.##")),
    Dashes(),
    Row("BASE LOAN AMOUNT    (Lesser of (E) or (G))", 64, Fig(&F::BaseLoan, "= ######.##")),
    Row("MORTAGE INSURANCE PREMIUM FACTOR  ", 64, Fig(&F::PremiumFactor, "x      .###")),
    Dashes(),
    Row("MORTGAGE INSURANCE PREMIUM             (J)", 65, Amt(&W::FinancedFee, kFigure)),
    Row("BASE LOAN AMOUNT    (Lesser of (E) or (G))", 64, Fig(&F::BaseLoan, "+ ######.##")),
    Dashes(),
    Row("AMOUNT FINANCED (INCLUDING MIP)        (K)", 65, Amt(&W::LoanAmount, kFigure)),
    L(),
    Rule(),
    L(),
    Row("FHA MINIMUM REQUIRED TO CLOSE          (L)", 65, Fig(&F::FhaMinimumToClose, kFigure)),
    Row("ADDITIONAL DOWN PAYMENT BY PURCHASER   (I)", 65, Amt(&W::AdditionalDownPayment, kFigure)),
    Row("CLOSING COST (PAID BY PURCHASER)       (M)", 65, Fig(&F::ClosingCostPaid, " ######.##")),
    Row("INSURANCE ESCROW                          ", 65, Amt(&W::BuyerHazardEscrow, " ######.##")),
    Row("TAX ESCROW                                ", 65, Amt(&W::BuyerTaxEscrow, " ######.##")),
    Row("MIP ESCROW                                ", 65, Amt(&W::BuyerMipEscrow, " ######.##")),
    Dashes(),
    Row("TOTAL INVESTMENT                       (N)", 65, Cash(&F::FhaInvestment, kFigure)),
    L(),
    Rule(),
    L(),
    L(At(15), Amt2("FINANCING FOR ## YEARS @ ##.## % INTEREST ", &W::TermYears, &W::InterestRate)),
    L(At(15),
      Amt2("Monthly Payment $####.## Pri.  $####.## Int.", &W::PaymentPrincipal,
           &W::PaymentInterest),
      At(64), Amt(&W::PrincipalInterest, "$#######.##")),
    Row("TAXES", 65, Amt(&W::MonthlyTaxes, kMonthly)),
    Row("INSURANCE", 65, Amt(&W::MonthlyInsurance, kMonthly)),
    Row("MONTHLY MORTGAGE INSURANCE", 65, Fig(&F::MonthlyMortgageIns, kMonthly)),
    Row("ASSOCIATION FEE ", 65, Amt(&W::AssociationFee, kMonthly)),
    Row("MAINTENANCE FEE ", 65, Amt(&W::MaintenanceFee, kMonthly)),
    Row("OTHER FEE ", 65, Amt(&W::OtherMonthlyFee, kMonthly)),
    Dashes(),
    Row("TOTAL ESTIMATED PAYMENT", 65, Amt(&W::FhaTotalMonthlyPayment, "$  ####.##")),
    L(At(15), Txt(" ")),
    Times(12, Blank(1)),
    L(Txt(kPage1Of2)),
    NoEnd(L(Seq(Sequence::PageEnd))),
};

// Nine allowable costs are listed for seller and buyer, but the sub-totals below them are separate
// figures, not sums of the printed rows. A cost added here must therefore also be counted where
// SellerAllowable and BuyerAllowable are formed, or the column will not add up. Those two figures
// come back at the foot of the page, one above the other, to lead to total (B), the same
// AllowableTotal that page 1 prints. The double underline is one text from column 48: its hyphens
// fall on 49 to 57 and 66 to 74, under both amounts.
constexpr std::array kPage2Top{
    NoEnd(L(Seq(Sequence::FhaPage2SetUp))),
    Times(3, Blank(2)),
    L(At(15), Txt("           FHA ACQUISITION: ALLOWABLE CLOSING COST"), Txt("  ")),
    Times(2, Blank(2)),
    L(At(15), Txt("BUYER:"), At(24), Name(&W::BuyerName), At(60), Txt("Date"), At(65),
      FigText(&F::Date)),
    L(At(15), Txt("ADDRESS:"), At(24), Name(&W::PropertyAddress)),
    Blank(2),
    Rule(),
    Blank(2),
    Row("SALE PRICE...................... (A)", 65, Amt(&W::SalesPrice, kFigure)),
    Row("MAXIMUM MORTGAGE................ (E)", 65, Amt(&W::FhaMaximumMortgage, kFigure)),
    Row("FHA MINIMUM DOWN PAYMENT........ (G)", 65, Amt(&W::FhaMinimumDownPayment, kFigure)),
    Row("ADDITIONAL DOWN PAYMENT ........ (H)", 65, Amt(&W::AdditionalDownPayment, kFigure)),
    Row("MORTGAGE INSURANCE PREMIUM ..... (J)", 65, Amt(&W::FinancedFee, kFigure)),
    Row("AMOUNT FINANCED ................ (K)", 65, Amt(&W::LoanAmount, kFigure)),
    Blank(2),
    Rule(),
    Blank(2),
    L(At(15), Txt("ALLOWABLE COST.................."), At(48), Txt("    SELLER"), At(65),
      Txt("    BUYER ")),
    Blank(2),
    Allowable("LOAN ORIGINATION................", &W::SellerOrigination, &W::BuyerOrigination),
    Allowable("APPRAISAL.......................", &W::SellerAppraisal, &W::BuyerAppraisal),
    Allowable("SURVEY .........................", &W::SellerSurvey, &W::BuyerSurvey),
    Allowable("ATTORNEY FEE....................", &W::SellerAttorneyFee, &W::BuyerAttorneyFee),
    Allowable("INTANGIBLE TAX .................", &W::SellerIntangibleTax, &W::BuyerIntangibleTax),
    Allowable("CREDIT REPORT...................", &W::SellerCreditReport, &W::BuyerCreditReport),
    Allowable("RECORDING FEE...................", &W::SellerRecordingFee, &W::BuyerRecordingFee),
    Allowable("TAX STAMP NOTE .................", &W::SellerNoteStamps, &W::BuyerNoteStamps),
    Allowable("TITLE INSURANCE.................", &W::SellerTitleInsurance,
              &W::BuyerTitleInsurance),
    Blank(2),
    L(At(48), Txt(" ---------        ---------")),
    L(At(15), Txt("SUB-TOTAL FHA ALLOWABLE........."), At(48), Fig(&F::SellerAllowable, kFigure),
      At(65), Fig(&F::BuyerAllowable, kFigure)),
    Row("OTHER CLOSING COST PAID BY BUYER ", 65, Fig(&F::OtherClosingCost, kFigure)),
    Row("FHA MIP ........................", 65, Amt(&W::BuyerMortgageIns, kCost)),
    Row("FHA MIP ESCROW..................", 65, Amt(&W::BuyerMipEscrow, kFigure)),
    Row("TAX ESCROW .....................", 65, Amt(&W::BuyerTaxEscrow, kFigure)),
    Row("INSURANCE ESCROW ...............", 65, Amt(&W::BuyerHazardEscrow, kFigure)),
    Row("FLOOD INSURANCE ESCROW .........", 65, Amt(&W::BuyerFloodInsurance, kCost)),
    Row("INTEREST .......................", 65, Amt(&W::BuyerEscrowInterest, kCost)),
    L(At(15), Txt("OTHER  - "), At(25), Name(&W::EscrowOther1Name), At(65),
      Amt(&W::BuyerEscrowOther1, kCost)),
    L(At(15), Txt("OTHER  - "), At(25), Name(&W::EscrowOther2Name), At(65),
      Amt(&W::BuyerEscrowOther2, kCost)),
    Row("FHA MINIMUM REQUIRED TO CLOSE... (G)", 65, Fig(&F::FhaMinimumToClose, kFigure)),
    Row("ADDITIONAL DOWN PAYMENT BY BUYER (H)", 65, Amt(&W::AdditionalDownPayment, kFigure)),
    Row("LESS: BUYERS CREDITS ...........", 65, Amt(&W::BuyerCredits, "-######.##")),
    L(),
    L(At(65), Txt(" ---------")),
    L(),
    Row("TOTAL CASH REQUIRED @ CLOSING", 65, Cash(&F::FhaCashRequired, kFigure)),
    Blank(1),
    L(),
    Rule(),
    Blank(1),
    Row("SELLER PAID CLOSING COST........", 65, Fig(&F::SellerAllowable, kFigure)),
    Row("BUYER PAID CLOSING COST.........", 65, Fig(&F::BuyerAllowable, kFigure)),
    L(At(65), Txt(" ---------")),
    Row("TOTAL ALLOWABLE CLOSING COST.... (B)", 65, Fig(&F::AllowableTotal, kFigure)),
    Blank(1),
    L(),
    NoEnd(L(Seq(Sequence::FinePrintLineEnd))),
};

// Kept apart from kPage2Top because the disclaimer, an array of its own, prints between the two.
// The last entry carries the page number and the page end together.
constexpr std::array kPage2Bottom{
    L(At(25), Txt(kSignatureLines)),
    NoEnd(L(At(25), Txt(kSignatureCaption), Seq(Sequence::FhaAfterSignatures))),
    L(),
    NoEnd(L(Txt(kPage2Of2), Seq(Sequence::PageEnd))),
};

// Each page through Concat: g++ leaves a std::array whose length it deduced
// in writable data, one with its length given in constant data.
constexpr auto kPage1 = Concat(kPage1Top);
// The order matters: kPage2Top finishes with the FinePrintLineEnd sequence, which has to come
// directly before the disclaimer, and the signature lines follow it.
constexpr auto kPage2 = Concat(kPage2Top, kDisclaimer, kPage2Bottom);

}  // namespace

// Takes a channel that is not yet open, since it does the Open and Close itself around both pages.
// The record is not const because printing stores the cash total into it.
void PrintFhaWorksheet(Worksheet& ws, const FhaFigures& fha, const Date& today,
                       PrinterChannel& ch) {
  // These figures are worked out from the record as it stands before printing and serve page 1
  // only. The date is handed in, so both pages carry the same one even if midnight passes between
  // them.
  const Figures figures = FormFigures(ws, today);
  ch.Open();
  ch.Kind("fha", ws);
  RunLines(ws, fha, ch, figures, kPage1);
  // Formed afresh, after page 1 stored its total.
  RunLines(ws, fha, ch, FormFigures(ws, today), kPage2);
  ch.Close();
}

}  // namespace mv
