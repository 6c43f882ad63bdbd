/*
 * Holds the seller's and buyer's estimate sheets as constant tables of print lines and sends the
 * chosen one to the printer channel. Small helpers build the recurring line shapes, so that labels
 * and amounts keep the same columns throughout. The tables are joined in printing order and name
 * worksheet members and form figures instead of holding values. PrintEstimateSheet works out the
 * form's figures, picks a table and lets RunLines print it. The tables add nothing up: a total is
 * printed as it was worked out beforehand, so a new cost line here does not change any sum.
 */
#include "reports/estimate_sheets.h"

#include "reports/report_lines.h"

namespace mv {
namespace {

// Ten characters wide: printed at 65 it fills columns 65 to 74, with room for seven digits before
// the point. 1234.5 comes out as three blanks and 1234.50.
constexpr std::string_view kCostPicture = "#######.##";
// One character wider than the cost picture, for the dollar sign. Printed at 64 it puts the sign
// in column 64 and the digits in 65 to 74, so totals and costs line up at the decimal point.
constexpr std::string_view kTotalPicture = "$#######.##";

// A cost line: label at 15, the amount at 65.
constexpr Line Cost(std::string_view label, float W::*amount) {
  // The line keeps a pointer to the worksheet member, not its value. That lets the table be a
  // compile-time constant and still print whichever worksheet is passed in.
  return L(At(15), Txt(label), At(65), Amt(amount, kCostPicture));
}
// An "other" cost: its name at 25 between label and amount.
constexpr Line NamedCost(std::string_view label, std::string W::*name, float W::*amount) {
  // The nine characters of "OTHER  - " end in column 23, before the name at 25. A name of up to 40
  // characters ends by column 64 and leaves the amount its place.
  return L(At(15), Txt(label), At(25), Name(name), At(65), Amt(amount, kCostPicture));
}
// A cost worked out from a percent: the percent without picture at col.
constexpr Line PctCost(std::string_view label, int col, float W::*pct, std::string_view unit,
                       float W::*amount) {
  // The column has to lie past the label's end. "LOAN ORIGINATE *" has 16 characters and fills 15
  // to 30, so its percent goes at 31; "VA FUNDING FEE" has 14 and ends at 28, so 29 is free. The
  // unit follows the number directly, whatever its length.
  return L(At(15), Txt(label), At(col), Plain(pct), Txt(unit), At(65), Amt(amount, kCostPicture));
}
// A figure line: label at 15, the value at 64.
constexpr Line Total(std::string_view label, float W::*amount,
                     std::string_view picture = kTotalPicture) {
  // A picture passed in place of the usual one should keep the decimal point in its ninth
  // position, as " #######.##" and "########.##" do, or the amount leaves the column. Labels have
  // columns 15 to 63, which is 49 characters.
  return L(At(15), Txt(label), At(64), Amt(amount, picture));
}
// Lays the line out as Total does. It is a separate helper because the value is a member of
// another type, and a pointer to member is tied to its type; it goes through Fig instead of Amt.
constexpr Line FigTotal(std::string_view label, float F::*figure,
                        std::string_view picture = kTotalPicture) {
  return L(At(15), Txt(label), At(64), Fig(figure, picture));
}
// n may be 0, 1 or 2: the view is cut from a literal of two blanks, and a larger count would run
// past its text.
constexpr Line Blank(int n) {
  return L(Txt(std::string_view("  ", static_cast<std::size_t>(n))));
}
// Starts at 65, not 64, so that the ten hyphens stand under the ten characters of an amount and
// leave the dollar sign's column empty.
constexpr Line Hyphens() {
  return L(At(65), Txt(kTenHyphens));
}
constexpr Line Rule() {
  return L(At(15), Txt(kRule));
}

// Explains the star that ends some cost labels, so a label's star and this text belong together.
// Both sheets use this one line. The lead-in sequence goes out before the text and the lead-out
// after it, and no line end follows, so the disclaimer carries on from wherever the lead-out
// leaves the printer.
constexpr Line kFootnote =
    NoEnd(L(Seq(Sequence::FinePrint), Seq(Sequence::FootnoteLeadIn), At(25),
            Txt("* FHA Allowable Closing Cost "), Seq(Sequence::FootnoteLeadOut)));

// The seller's sheet down to the credits. The set-up sequence has to be the first thing sent,
// ahead of the letterhead. The result comes first (price, cost, credits, net proceeds) and the
// detail after it, so SellerTotalCost is printed twice, in the summary and under the cost lines;
// both read the same member and cannot differ. The three credits at the end stand at column 35,
// clear of the cost column, because they are not part of the total above them.
constexpr std::array kSellerTop{
    NoEnd(L(Seq(Sequence::ReportSetUp), Letterhead())),
    Times(3, Blank(2)),
    L(At(15), Txt("                  SELLER'S ESTIMATED PROCEEDS"), Txt("  ")),
    Times(3, Blank(2)),
    L(At(15), Txt("SELLER: "), At(25), Name(&W::SellerName), At(60), Txt("Date"), At(65),
      FigText(&F::Date)),
    L(At(15), Txt("ADDRESS:"), At(25), Name(&W::PropertyAddress), At(65), Txt("  ")),
    Rule(),
    Blank(2),
    Total("CONTRACT SALES PRICE..........", &W::SalesPrice),
    Total("LESS: ESTIMATED SELLER'S COST.", &W::SellerTotalCost, " #######.##"),
    Total("CREDITS ......................", &W::SellerCredits, " #######.##"),
    Hyphens(),
    Total("ESTIMATED NET PROCEEDS........", &W::SellerNetProceeds),
    Rule(),
    Blank(2),
    L(Txt("                                 SELLER'S ESTIMATED COSTS "), Txt("  ")),
    Blank(2),
    // The 37 seller cost lines.
    Cost("TAX SERVICE FEE ..............", &W::SellerTaxService),
    Cost("ATTORNEY FEE * ...............", &W::SellerAttorneyFee),
    Cost("UNDERWRITING FEE .............", &W::SellerUnderwriting),
    Cost("TITLE ENDORSEMENT ............", &W::SellerTitleEndorsement),
    Cost("INTANGIBLE TAX * .............", &W::SellerIntangibleTax),
    Cost("ASSUMPTION FEE................", &W::SellerAssumptionFee),
    Cost("DOCUMENT PREPARATION..........", &W::SellerDocumentPrep),
    NamedCost("OTHER  - ", &W::LegalOtherName, &W::SellerLegalOther),
    Cost("SURVEY * .....................", &W::SellerSurvey),
    PctCost("DISCOUNTS....", 31, &W::SellerPointsPct, "Pts", &W::SellerPoints),
    PctCost("LOAN ORIGINATE *", 31, &W::SellerOriginationPct, "%", &W::SellerOrigination),
    Cost("LOAN BALANCE..................", &W::SellerLoanPayoff),
    Cost("FHA MIP ESCROW ...............", &W::SellerMipEscrow),
    Cost("TERMITE INSPECTION ...........", &W::SellerTermite),
    Cost("WATER/SEWER INSPECTION .......", &W::SellerWaterSeptic),
    Cost("PROPERTY INSPECTION ..........", &W::SellerPropertyInspection),
    Cost("OTHER INSPECTION .............", &W::SellerOtherInspection),
    Cost("TAX ESCROW ...................", &W::SellerTaxEscrow),
    Cost("TITLE INSURANCE * ............", &W::SellerTitleInsurance),
    Cost("HAZARD INSURANCE ........", &W::SellerHazardEscrow),
    Cost("TRANSFER FEE..................", &W::SellerTransferFee),
    Cost("FLOOD INSURANCE...............", &W::SellerFloodInsurance),
    Cost("INTEREST .....................", &W::SellerEscrowInterest),
    NamedCost("OTHER  - ", &W::EscrowOther1Name, &W::SellerEscrowOther1),
    NamedCost("OTHER  - ", &W::EscrowOther2Name, &W::SellerEscrowOther2),
    NamedCost("OTHER  - ", &W::Other1Name, &W::SellerOther1),
    NamedCost("OTHER  - ", &W::Other2Name, &W::SellerOther2),
    Cost("CREDIT REPORT * ..............", &W::SellerCreditReport),
    Cost("RECORDING FEE * ..............", &W::SellerRecordingFee),
    Cost("TAX STAMP DEED   .............", &W::SellerDeedStamps),
    Cost("TAX STAMP NOTE * .............", &W::SellerNoteStamps),
    Cost("NOTORY FEE ...................", &W::SellerNotaryFee),
    Cost("PHOTO/VIDEO FEE ..............", &W::SellerPhotoFee),
    PctCost("VA FUNDING FEE", 29, &W::SellerMortgageInsPct, "%", &W::SellerMortgageIns),
    Cost("APPRAISAL * ..................", &W::SellerAppraisal),
    Cost("WARRANTY .....................", &W::SellerWarranty),
    PctCost("BROKERAGE....", 29, &W::SellerBrokeragePct, "%", &W::SellerBrokerage),
    // Totals and credits.
    Hyphens(),
    Total("TOTAL ESTIMATED SELLER'S COST ", &W::SellerTotalCost),
    L(),
    Blank(1),
    L(At(15), Txt("CREDITS:")),
    L(At(17), Txt("TAXES"), At(35), Amt(&W::SellerCreditTaxes, kTotalPicture)),
    L(At(17), Txt("INTEREST"), At(35), Amt(&W::SellerCreditInterest, kTotalPicture)),
    L(At(17), Txt("OTHER"), At(35), Amt(&W::SellerCreditOther, kTotalPicture)),
};

// The seller's signature lines end without a line end: the caption's tab
// writes it.
constexpr std::array kSellerSignatures{
    NoEnd(L(At(25), Txt(kSignatureLines))),
    NoEnd(L(At(25), Txt(kSignatureCaption), Seq(Sequence::PageEnd))),
};

// The footnote is a single line, so it is wrapped in an array of one for Concat to join. The
// signatures must stay last, because their caption line carries the page end.
constexpr auto kSellerSheet =
    Concat(kSellerTop, std::array{kFootnote}, kDisclaimer, kSellerSignatures);

// The first of the buyer's two pages: loan, monthly payment and cash at closing. Lines for FHA and
// for other loans come in pairs, one of which is meant for any given loan, so a change to one
// usually needs the same change in its partner. In the payment line one picture takes two values
// in the order given, principal and then interest. The eleven blank lines near the end bring the
// page note down to the foot; a line added above should be taken off that count. The page end has
// no line end after it, which would push page 2 down by one.
constexpr std::array kBuyerPage1{
    NoEnd(L(Seq(Sequence::ReportSetUp), Letterhead())),
    Times(4, Blank(2)),
    L(At(15), Txt("                   BUYER'S ESTIMATED COSTS  "), Txt(" ")),
    Blank(1),
    Times(3, Blank(2)),
    L(At(15), Txt("BUYER: "), At(24), Name(&W::BuyerName), At(60), Txt("Date"), At(65),
      FigText(&F::Date)),
    L(At(15), Txt("PROPERTY ADDRESS:"), At(34), Name(&W::PropertyAddress)),
    L(At(15), Txt("LOAN TYPE:"), At(26), FigText(&F::LoanTypeName)),
    Rule(),
    Blank(2),
    Total("SALE PRICE ..............................", &W::SalesPrice),
    Blank(2),
    Only(When::NotFha, Total("CONTRACT PURCHASE PRICE .................", &W::SalesPrice)),
    Only(When::Fha, Total("FHA ACQUISITION AMOUNT ..................", &W::FhaAcquisition)),
    Blank(1),
    Total("LESS: DOWN PAYMENT ....... ...........(-)", &W::DownPayment, " #######.##"),
    Hyphens(),
    FigTotal("BASE LOAN AMOUNT ..................... = ", &F::BaseLoan),
    Blank(2),
    Total("PLUS: FHA MIP/PMI/VA FEE FINANCED.....(+)", &W::FinancedFee, "########.##"),
    Hyphens(),
    Total("TOTAL ESTIMATED LOAN WITH MIP/PMI/VA . = ", &W::LoanAmount, "$#######.## "),
    Rule(),
    Times(2, Blank(2)),
    L(Txt("                                 ESTIMATED MONTHLY PAYMENT"), Txt("  ")),
    Times(2, Blank(2)),
    Total("MORTGAGE LOAN INTEREST RATE..............", &W::InterestRate, "%#######.##"),
    Blank(2),
    Total("MORTGAGE LOAN TERM IN YEARS..............", &W::TermYears, " ##########"),
    Blank(2),
    Total("MORTGAGE LOAN AMOUNT ....................", &W::LoanAmount),
    Times(2, Blank(2)),
    L(At(15),
      Amt2("Monthly Payment(Pri. $####.##  Int. $####.##)", &W::PaymentPrincipal,
           &W::PaymentInterest),
      At(64), Amt(&W::PrincipalInterest, kTotalPicture)),
    Total("Taxes....................................", &W::MonthlyTaxes, "########.## "),
    Total("Hzd. Insurance...........................", &W::MonthlyInsurance, "########.## "),
    FigTotal("Mortgage Insurance.......................", &F::MonthlyMortgageIns, "########.## "),
    Total("Association Fee .........................", &W::AssociationFee, "########.## "),
    Total("Maintenance Fee .........................", &W::MaintenanceFee, "########.## "),
    Total("Other Fee ...............................", &W::OtherMonthlyFee, "########.## "),
    Hyphens(),
    Total("TOTAL ESTIMATED MONTHLY PAYMENT..........", &W::TotalMonthlyPayment, "$#######.## "),
    Blank(1),
    Rule(),
    Times(2, Blank(1)),
    Only(When::NotFha, Total("DOWN PAYMENT ...............................", &W::DownPayment)),
    Only(When::Fha,
         FigTotal("LESS: FHA REQD TO CLOSE ....................", &F::FhaRequiredToClose)),
    Blank(1),
    FigTotal("SUBTOTAL - NON-RECURRING COSTS .............", &F::NonRecurring),
    Blank(1),
    FigTotal("SUBTOTAL - PREPAID ESCROW COSTS ............", &F::PrepaidEscrow),
    Blank(1),
    FigTotal("LESS: EARNEST MONEY DEPOSITED ..............", &F::EarnestDeposited),
    Total("LESS: OTHER (1) POC ........................", &W::BuyerPocOther1),
    Total("LESS: OTHER (2) POC ........................", &W::BuyerPocOther2),
    Total("LESS: OTHER (3) POC ........................", &W::BuyerPocOther3),
    Hyphens(),
    Total("ESTIMATED CASH REQUIRED @ CLOSING ..........", &W::BuyerCashAtClosing),
    Times(11, Blank(1)),
    L(Txt(kPage1Of2)),
    Blank(1),
    NoEnd(L(Seq(Sequence::PageEnd))),
};

// The second page sends no set-up sequence of its own and relies on the one page 1 began with, so
// it cannot be printed alone. It repeats the buyer, date and address in the same columns as page
// 1. The two groups of costs are the detail behind the two subtotals on page 1, but those
// subtotals arrive ready made: moving a line from one group to the other changes the print and not
// the figures. The footnote closes this table so that the disclaimer comes right after it, as on
// the seller's sheet.
constexpr std::array kBuyerPage2{
    Times(4, Blank(1)),
    L(Txt("                                 BUYER'S ESTIMATED COSTS  "), Txt(" ")),
    Times(2, Blank(1)),
    L(At(15), Txt("BUYER: "), At(24), Name(&W::BuyerName), At(60), Txt("Date"), At(65),
      FigText(&F::Date)),
    L(At(15), Txt("PROPERTY ADDRESS:"), At(34), Name(&W::PropertyAddress)),
    Blank(2),
    Rule(),
    Blank(2),
    L(Txt("                              ESTIMATED NON-RECURRING COSTS "), Txt("  ")),
    Blank(2),
    // The 29 non-recurring lines.
    Cost("TAX SERVICE FEE ..............", &W::BuyerTaxService),
    Cost("ATTORNEY FEE * ...............", &W::BuyerAttorneyFee),
    Cost("UNDERWRITING FEE .............", &W::BuyerUnderwriting),
    Cost("TITLE ENDORSEMENT ............", &W::BuyerTitleEndorsement),
    Cost("INTANGIBLE TAX * .............", &W::BuyerIntangibleTax),
    Cost("ASSUMPTION FEE................", &W::BuyerAssumptionFee),
    Cost("DOCUMENT PREPARATION..........", &W::BuyerDocumentPrep),
    NamedCost("OTHER  - ", &W::LegalOtherName, &W::BuyerLegalOther),
    Cost("SURVEY * .....................", &W::BuyerSurvey),
    PctCost("DISCOUNTS....", 31, &W::BuyerPointsPct, "Pts", &W::BuyerPoints),
    PctCost("LOAN ORIGINATE *", 31, &W::BuyerOriginationPct, "%", &W::BuyerOrigination),
    Cost("LOAN BALANCE..................", &W::BuyerLoanPayoff),
    Cost("TERMITE INSPECTION ...........", &W::BuyerTermite),
    Cost("WATER/SEWER INSPECTION .......", &W::BuyerWaterSeptic),
    Cost("PROPERTY INSPECTION ..........", &W::BuyerPropertyInspection),
    Cost("OTHER INSPECTION .............", &W::BuyerOtherInspection),
    Cost("TITLE INSURANCE *.............", &W::BuyerTitleInsurance),
    Cost("TRANSFER FEE..................", &W::BuyerTransferFee),
    NamedCost("OTHER  - ", &W::Other1Name, &W::BuyerOther1),
    NamedCost("OTHER  - ", &W::Other2Name, &W::BuyerOther2),
    Cost("CREDIT REPORT *...............", &W::BuyerCreditReport),
    Cost("RECORDING FEE * ..............", &W::BuyerRecordingFee),
    Cost("TAX STAMP DEED   .............", &W::BuyerDeedStamps),
    Cost("TAX STAMP NOTE * .............", &W::BuyerNoteStamps),
    Cost("NOTORY FEE ...................", &W::BuyerNotaryFee),
    Cost("PHOTO/VIDEO FEE ..............", &W::BuyerPhotoFee),
    Cost("APPRAISAL * ..................", &W::BuyerAppraisal),
    Cost("WARRANTY .....................", &W::BuyerWarranty),
    PctCost("BROKERAGE....", 29, &W::BuyerBrokeragePct, "%", &W::BuyerBrokerage),
    Blank(2),
    L(Txt("                              ESTIMATED PREPAID ESCROW COSTS"), Txt("  ")),
    Blank(2),
    // The 8 prepaid escrow lines.
    Cost("FHA MIP/PMI/VA FEE ...........", &W::BuyerMortgageIns),
    Cost("FHA MIP/PMI ESCROW ...........", &W::BuyerMipEscrow),
    Cost("TAX ESCROW ...................", &W::BuyerTaxEscrow),
    Cost("HAZARD INSURANCE ESCROW .", &W::BuyerHazardEscrow),
    Cost("FLOOD INSURANCE ESCROW .......", &W::BuyerFloodInsurance),
    Cost("INTEREST .....................", &W::BuyerEscrowInterest),
    NamedCost("OTHER  - ", &W::EscrowOther1Name, &W::BuyerEscrowOther1),
    NamedCost("OTHER  - ", &W::EscrowOther2Name, &W::BuyerEscrowOther2),
    Hyphens(),
    Total("TOTAL ESTIMATED BUYER'S COST................", &W::BuyerTotalCost),
    Only(When::NotFha, Total("PLUS: DOWN PAYMENT .........................", &W::DownPayment)),
    Only(When::Fha,
         FigTotal("PLUS: FHA REQD TO CLOSE ....................", &F::FhaRequiredToClose)),
    Hyphens(),
    FigTotal("TOTAL INVESTMENT ...........................", &F::TotalInvestment),
    kFootnote,
};

// Here the signature lines do end with a line end, unlike the seller's, because more follows them:
// the sequence after the signatures, the page note and then the page end. That sequence is sent
// without a line end, so the two blank lines alone set the distance to the note.
constexpr std::array kBuyerClosing{
    L(At(25), Txt(kSignatureLines)),
    L(At(25), Txt(kSignatureCaption)),
    NoEnd(L(Txt(" "), Seq(Sequence::BuyerAfterSignatures))),
    Times(2, Blank(1)),
    L(Txt(kPage2Of2)),
    NoEnd(L(Seq(Sequence::PageEnd))),
};

// Both pages are one table and print in one run. The page end that closes the first part is what
// separates them, so the order of the parts matters.
constexpr auto kBuyerSheet = Concat(kBuyerPage1, kBuyerPage2, kDisclaimer, kBuyerClosing);

}  // namespace

// The sheet goes out on ch from its first line to its page end. A value of sheet other than Seller
// prints the buyer's sheet.
void PrintEstimateSheet(EstimateSheet sheet, Worksheet& ws, const FhaFigures& fha,
                        const Date& today, PrinterChannel& ch) {
  // Worked out once, before the first line is sent, so the date and the figures that appear on
  // both of the buyer's pages agree.
  const Figures figures = FormFigures(ws, today);
  // The two tables differ in length and therefore in type, so one side is turned into a span to
  // give the choice a common type. The span copies no lines; it points into constants that last as
  // long as the program.
  const std::span<const Line> lines =
      sheet == EstimateSheet::Seller ? std::span<const Line>(kSellerSheet) : kBuyerSheet;
  RunLines(ws, fha, ch, figures, lines);
}

}  // namespace mv
