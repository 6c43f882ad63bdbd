/*
 * Holds the cost detail screens as a constant table and opens one by its item number. Each entry
 * lays out the fixed texts, the cells with the worksheet fields behind them, and the subtotals;
 * the grid code does all drawing and typing. A Show function looks up its entry through CostScreen
 * and passes it to RunCostGrid, which returns after the button bar has cleared the screen. Screens
 * are linked through the worksheet: monthly figures kept by the taxes and insurance screens are
 * shown again by the monthly assessments. Text widths are checked while compiling.
 */
#include "costs/cost_screens.h"

#include "costs/cost_grid.h"
#include "shell/failure.h"

namespace mv {
namespace {

using W = Worksheet;
using enum CellKind;

// Fills the inner 49 columns, so it needs no pad width. SELLER starts at column 38 and BUYER at
// column 53, above the figures that begin at 36 and 50.
constexpr std::string_view kHeading = "                      SELLER         BUYER       ";
// The same column positions without the trailing blanks; the rest of the row is already blank from
// DrawCostPanel.
constexpr std::string_view kShortHeading = "                      SELLER         BUYER ";
// The two rules start 20 and 34 characters in, which from column 16 puts them at columns 36 and
// 50. A change of kSellerCol or kBuyerCol must be carried over here by hand.
constexpr std::string_view kUnderlines = "                    -----------   -----------    ";
// Eleven dashes, the width of kAmountPicture. Used where each rule is placed by its own column, so
// it follows kSellerCol and kBuyerCol by itself.
constexpr std::string_view kDashes = "-----------";
// Shared by the legal and other escrow screens. It is given for both parties' cells, although the
// row would keep the seller's text, so each cell stands on its own.
constexpr std::string_view kOtherCostHint = "            Enter amount of other cost           ";
// The 20 characters are the marked length of the field in NameStep, which keeps a longer name
// whole.
constexpr std::string_view kLegalNameHint = "   Enter name for other cost, 20 characters max  ";
// Used for both named rows of the other escrow screen; each name step puts it back after the
// amount hint of the row before.
constexpr std::string_view kEscrowNameHint = "    Enter Name of Cost; 20 Characters Max        ";
// Set on the seller's cell alone. The buyer's flood cell has no hint, so this text stays up
// through both steps.
constexpr std::string_view kFloodHint = "     Enter amount of Yearly Flood Insurance      ";
// OpenCostGrid does not pad a line that shows a name, so this wide picture, not the line's width,
// sets how much of the row the name takes up.
constexpr std::string_view kLegalOtherPicture =
    "\\                                               \\";

// The months escrowed rows and the monthly row worked out from the yearly
// amounts are the same on the insurance escrow and taxes screens.
constexpr CostGridScreen EscrowScreen(int item, std::string_view title, std::string_view yearly,
                                      std::string_view monthly, float W::*sellerYearly,
                                      float W::*buyerYearly, float W::*buyerMonthly,
                                      float W::*sellerMonths, float W::*buyerMonths,
                                      float W::*sellerSubtotal, float W::*buyerSubtotal) {
  // The user types the yearly amount and the months; the monthly row is worked out and passed over
  // by the edit pass. The subtotal multiplies rows 9 and 10: 1200 a year is 100 a month, and 3
  // months escrowed give 300. Row 8 must stay out of the product, as it is already in row 9. The
  // buyer's monthly figure is kept in a field because the monthly assessments read it, the
  // seller's is worked out afresh each time. The pointers all have one type, so swapped arguments
  // still compile: keep seller and buyer in order.
  return {
      .item = item,
      .title = title,
      .lines = {{
          {.row = 7, .text = kShortHeading},
          {.row = 8, .text = yearly},
          {.row = 9, .text = monthly},
          {.row = 10, .text = "MONTHS ESCROWED"},
          {.row = 14, .col = kSellerCol, .text = kDashes},
          {.row = 14, .col = kBuyerCol, .text = kDashes},
          {.row = 15, .text = " SUBTOTAL", .width = 49},
      }},
      .cells = {{
          {.row = 8, .field = sellerYearly},
          {.row = 8, .col = kBuyerCol, .field = buyerYearly},
          {.row = 9, .kind = Shown, .source = sellerYearly, .divisor = 12},
          {.row = 9,
           .col = kBuyerCol,
           .kind = Shown,
           .field = buyerMonthly,
           .source = buyerYearly,
           .divisor = 12},
          {.row = 10, .field = sellerMonths, .picture = kMonthsPicture},
          {.row = 10, .col = kBuyerCol, .field = buyerMonths, .picture = kMonthsPicture},
      }},
      .subtotals = {{
          {.field = sellerSubtotal, .rule = SubtotalRule::Product, .rows = {9, 10}},
          {.field = buyerSubtotal,
           .col = kBuyerCol,
           .rule = SubtotalRule::Product,
           .rows = {9, 10}},
      }},
  };
}

// Members left out keep the defaults of the structs, such as the seller's column, the Amount kind
// or prompt row 16. Within an entry the order of cells is the order of typing, and a row of 0 ends
// a list, so no gap may stand before a used element. A list that fills its array needs no end
// mark: the legal subtotals use all eight rows. Each subtotal finds its cells by row and column,
// so moving a cell means changing the subtotal's rows too. The order of the entries themselves is
// free, since CostScreen searches by item.
constexpr CostGridScreen kCostScreens[] = {
    // Item 15.
    {
        .item = 15,
        .title = "         MORTGAGE BALANCE       ",
        .lines = {{
            {.row = 6, .width = 49},
            {.row = 7, .text = kHeading},
            {.row = 8, .text = "1st MORTGAGE", .width = 49},
            {.row = 9, .text = "2nd MORTGAGE", .width = 49},
            {.row = 10, .width = 49},
            {.row = 11, .width = 49},
            {.row = 12, .width = 49},
            {.row = 13, .width = 49},
            {.row = 14, .text = kUnderlines},
            {.row = 15, .text = " SUBTOTAL", .width = 49},
        }},
        .cells = {{
            {.row = 8, .field = &W::SellerFirstMortgage},
            {.row = 8, .col = kBuyerCol, .field = &W::BuyerFirstMortgage},
            {.row = 9, .field = &W::SellerSecondMortgage},
            {.row = 9, .col = kBuyerCol, .field = &W::BuyerSecondMortgage},
        }},
        .subtotals = {{
            {.field = &W::SellerLoanPayoff, .rows = {8, 9}},
            {.field = &W::BuyerLoanPayoff, .col = kBuyerCol, .rows = {8, 9}},
        }},
    },
    // Item 17.
    {
        .item = 17,
        .title = "         INSPECTION FEES        ",
        .lines = {{
            {.row = 7, .text = kShortHeading},
            {.row = 8, .text = "TERMITE       "},
            {.row = 9, .text = "WATER/SEPTIC  "},
            {.row = 10, .text = "PROPERTY      "},
            {.row = 11, .text = "OTHER         "},
            {.row = 14, .col = kSellerCol, .text = kDashes},
            {.row = 14, .col = kBuyerCol, .text = kDashes},
            {.row = 15, .text = " SUBTOTAL", .width = 49},
        }},
        .cells = {{
            {.row = 8, .field = &W::SellerTermite},
            {.row = 8, .col = kBuyerCol, .field = &W::BuyerTermite},
            {.row = 9, .field = &W::SellerWaterSeptic},
            {.row = 9, .col = kBuyerCol, .field = &W::BuyerWaterSeptic},
            {.row = 10, .field = &W::SellerPropertyInspection},
            {.row = 10, .col = kBuyerCol, .field = &W::BuyerPropertyInspection},
            {.row = 11, .field = &W::SellerOtherInspection},
            {.row = 11, .col = kBuyerCol, .field = &W::BuyerOtherInspection},
        }},
        .subtotals = {{
            {.field = &W::SellerInspections, .rows = {8, 9, 10, 11}},
            {.field = &W::BuyerInspections, .col = kBuyerCol, .rows = {8, 9, 10, 11}},
        }},
    },
    // Item 30: one column, and a title as wide as the inner area.
    {
        .item = 30,
        .title = "      BUYERS CREDITS - PAID OUT OF CLOSING       ",
        .titleCol = 16,
        .lines = {{
            {.row = 7, .text = "EARNEST MONEY "},
            {.row = 8, .text = "OTHER (1) P0C "},
            {.row = 9, .text = "OTHER (2) POC "},
            {.row = 10, .text = "OTHER (3) POC "},
            {.row = 14, .col = kSellerCol, .text = kDashes},
            {.row = 15, .text = " SUBTOTAL", .width = 49},
        }},
        .cells = {{
            {.row = 7, .field = &W::EarnestMoney},
            {.row = 8, .field = &W::BuyerPocOther1},
            {.row = 9, .field = &W::BuyerPocOther2},
            {.row = 10, .field = &W::BuyerPocOther3},
        }},
        .subtotals = {{
            {.field = &W::BuyerCredits, .rows = {7, 8, 9, 10}},
        }},
    },
    // Item 31.
    {
        .item = 31,
        .title = "       SELLERS CREDITS          ",
        .lines = {{
            {.row = 8, .text = "TAXES         "},
            {.row = 9, .text = "INTEREST      "},
            {.row = 10, .text = "OTHER         "},
            {.row = 14, .col = kSellerCol, .text = kDashes},
            {.row = 15, .text = " SUBTOTAL", .width = 49},
        }},
        .cells = {{
            {.row = 8, .field = &W::SellerCreditTaxes},
            {.row = 9, .field = &W::SellerCreditInterest},
            {.row = 10, .field = &W::SellerCreditOther},
        }},
        .subtotals = {{
            {.field = &W::SellerCredits, .rows = {8, 9, 10}},
        }},
    },
    // Item 32: the first four rows come from the worksheet and the escrows.
    {
        .item = 32,
        .title = "       MONTHLY ASSESSMENTS      ",
        .lines = {{
            {.row = 7, .text = " Pri & Int.     "},
            {.row = 8, .text = " Taxes          "},
            {.row = 9, .text = " Insurance      "},
            {.row = 10, .text = " PMI/MIP        "},
            {.row = 11, .text = " ASSOCIATION FEE"},
            {.row = 12, .text = " MAINTENANCE FEE"},
            {.row = 13, .text = " OTHER          "},
            {.row = 14, .col = kSellerCol, .text = kDashes},
            {.row = 15, .text = " TOTAL PAYMENT", .width = 49},
        }},
        .cells = {{
            {.row = 7, .kind = Shown, .field = &W::PrincipalInterest},
            {.row = 8, .kind = Shown, .field = &W::MonthlyTaxes},
            {.row = 9, .kind = Shown, .field = &W::MonthlyInsurance},
            // The PMI/MIP escrow holds two months.
            {.row = 10, .kind = Shown, .source = &W::BuyerMipEscrow, .divisor = 2},
            {.row = 11, .field = &W::AssociationFee},
            {.row = 12, .field = &W::MaintenanceFee},
            {.row = 13, .field = &W::OtherMonthlyFee},
        }},
        .subtotals = {{
            {.field = &W::TotalMonthlyPayment, .rows = {7, 8, 9, 10, 11, 12, 13}},
        }},
        .note = "               These items are added to the monthly payment only                ",
    },
    // Item 26.
    {
        .item = 26,
        .title = "RECORDING, STAMPS, FILING, FEES ",
        .panelBottom = 18,
        .lines = {{
            {.row = 6, .width = 49},
            {.row = 7, .text = kHeading},
            {.row = 8, .text = "RECORDING FEE *", .width = 49},
            {.row = 9, .text = "TAX STAMP DEED", .width = 49},
            {.row = 10, .text = "TAX STAMP NOTE *", .width = 49},
            {.row = 11, .text = "NOTARY FEE", .width = 49},
            {.row = 12, .text = "PHOTO/VIDEO FEE", .width = 49},
            {.row = 13, .text = " * FHA Allowable    -----------   -----------    "},
            {.row = 14, .text = "SUBTOTAL", .width = 49},
            {.row = 15, .width = 49},
            {.row = 16, .width = 49},
        }},
        .cells = {{
            {.row = 8, .field = &W::SellerRecordingFee},
            {.row = 8, .col = kBuyerCol, .field = &W::BuyerRecordingFee},
            {.row = 9,
             .kind = Rated,
             .field = &W::SellerDeedStamps,
             .rate = &W::SellerDeedStampRate},
            {.row = 9,
             .col = kBuyerCol,
             .kind = Rated,
             .field = &W::BuyerDeedStamps,
             .rate = &W::BuyerDeedStampRate},
            {.row = 10,
             .kind = Rated,
             .field = &W::SellerNoteStamps,
             .rate = &W::SellerNoteStampRate},
            {.row = 10,
             .col = kBuyerCol,
             .kind = Rated,
             .field = &W::BuyerNoteStamps,
             .rate = &W::BuyerNoteStampRate},
            {.row = 11, .field = &W::SellerNotaryFee},
            {.row = 11, .col = kBuyerCol, .field = &W::BuyerNotaryFee},
            {.row = 12, .field = &W::SellerPhotoFee},
            {.row = 12, .col = kBuyerCol, .field = &W::BuyerPhotoFee},
        }},
        .subtotals = {{
            {.field = &W::SellerRecording, .row = 14, .rows = {8, 9, 10, 11, 12}},
            {.field = &W::BuyerRecording, .row = 14, .col = kBuyerCol, .rows = {8, 9, 10, 11, 12}},
        }},
        .rateHint = "   Enter cost per $100.00 for stamp (e.g. .20)   ",
        .rateCleanRow = 16,
        .buyerStepPrefersBuyer = true,
    },
    // Item 11.
    {
        .item = 11,
        .title = "       LEGAL & PREPERATION      ",
        .panelBottom = 21,
        .lines = {{
            {.row = 6, .width = 49},
            {.row = 7, .text = kHeading},
            {.row = 8, .text = "TAX SERVICE", .width = 49},
            {.row = 9, .text = "ATTORNEY FEE *", .width = 49},
            {.row = 10, .text = "UNDERWRITING", .width = 49},
            {.row = 11, .text = "TITLE ENDORSEMENT", .width = 49},
            {.row = 12, .text = "INTANGIBLE TAX *", .width = 49},
            {.row = 13, .text = "ASSUMPTION FEE", .width = 49},
            {.row = 14, .text = "DOCUMENT PREP", .width = 49},
            {.row = 15,
             .text = "OTHER",
             .width = 49,
             .name = &W::LegalOtherName,
             .namedPicture = kLegalOtherPicture},
            {.row = 16, .text = kUnderlines},
            {.row = 17, .text = "SUBTOTAL", .width = 49},
            {.row = 18, .text = " * FHA Allowable Costs", .width = 49},
            {.row = 19, .width = 49},
        }},
        .cells = {{
            {.row = 8, .field = &W::SellerTaxService},
            {.row = 8, .col = kBuyerCol, .field = &W::BuyerTaxService},
            {.row = 9, .field = &W::SellerAttorneyFee},
            {.row = 9, .col = kBuyerCol, .field = &W::BuyerAttorneyFee},
            {.row = 10, .field = &W::SellerUnderwriting},
            {.row = 10, .col = kBuyerCol, .field = &W::BuyerUnderwriting},
            {.row = 11, .field = &W::SellerTitleEndorsement},
            {.row = 11, .col = kBuyerCol, .field = &W::BuyerTitleEndorsement},
            {.row = 12,
             .kind = Rated,
             .field = &W::SellerIntangibleTax,
             .rate = &W::SellerIntangibleRate},
            {.row = 12,
             .col = kBuyerCol,
             .kind = Rated,
             .field = &W::BuyerIntangibleTax,
             .rate = &W::BuyerIntangibleRate},
            {.row = 13, .field = &W::SellerAssumptionFee},
            {.row = 13, .col = kBuyerCol, .field = &W::BuyerAssumptionFee},
            {.row = 14, .field = &W::SellerDocumentPrep},
            {.row = 14, .col = kBuyerCol, .field = &W::BuyerDocumentPrep},
            {.row = 15,
             .col = 16,
             .kind = Name,
             .name = &W::LegalOtherName,
             .hint = kLegalNameHint},
            {.row = 15, .field = &W::SellerLegalOther, .hint = kOtherCostHint},
            {.row = 15,
             .col = kBuyerCol,
             .field = &W::BuyerLegalOther,
             .hint = kOtherCostHint,
             .blankHintAfter = true},
        }},
        // Added in the worksheet's order, so both show the same cents.
        .subtotals = {{
            {.field = &W::SellerLegal, .row = 17, .rows = {8, 9, 10, 11, 12, 13, 15, 14}},
            {.field = &W::BuyerLegal,
             .row = 17,
             .col = kBuyerCol,
             .rows = {8, 9, 10, 11, 12, 13, 15, 14}},
        }},
        .promptRow = 20,
        .buttonRow = 21,
        .hintRow = 19,
        .rateHint = "   Enter tax cost per $100.00 (e.g. .20)         ",
        .rateCleanRow = 19,
        .rateShownIfNonZero = true,
    },
    EscrowScreen(20, "         INSURANCE ESCROW       ", "YEARLY INSURANCE", "MONTHLY INSURANCE",
                 &W::SellerYearlyInsurance, &W::BuyerYearlyInsurance, &W::MonthlyInsurance,
                 &W::SellerInsuranceMonths, &W::BuyerInsuranceMonths, &W::SellerHazardEscrow,
                 &W::BuyerHazardEscrow),
    EscrowScreen(18, "              TAXES             ", "YEARLY TAXES  ", "MONTHLY TAXES ",
                 &W::SellerYearlyTaxes, &W::BuyerYearlyTaxes, &W::MonthlyTaxes, &W::SellerTaxMonths,
                 &W::BuyerTaxMonths, &W::SellerTaxEscrow, &W::BuyerTaxEscrow),
    // Item 22: the hint row is row 15, under the subtotal.
    {
        .item = 22,
        .title = "         OTHER ESCROW           ",
        .lines = {{
            {.row = 7, .text = kShortHeading},
            {.row = 8, .text = " FLOOD INSURANCE"},
            {.row = 9, .text = " INTEREST      "},
            {.row = 10, .text = " OTHER", .name = &W::EscrowOther1Name, .namedCol = 17},
            {.row = 11, .text = " OTHER", .name = &W::EscrowOther2Name, .namedCol = 17},
            {.row = 12, .col = kSellerCol, .text = kDashes},
            {.row = 12, .col = kBuyerCol, .text = kDashes},
            {.row = 13, .text = " SUBTOTAL", .width = 49},
        }},
        .cells = {{
            {.row = 8, .field = &W::SellerFloodInsurance, .hint = kFloodHint},
            {.row = 8, .col = kBuyerCol, .field = &W::BuyerFloodInsurance},
            {.row = 9, .field = &W::SellerEscrowInterest, .interestHint = true},
            {.row = 9, .col = kBuyerCol, .field = &W::BuyerEscrowInterest},
            {.row = 10,
             .col = 16,
             .kind = Name,
             .name = &W::EscrowOther1Name,
             .hintBlank = 46,
             .hint = kEscrowNameHint},
            {.row = 10, .field = &W::SellerEscrowOther1, .hint = kOtherCostHint},
            {.row = 10, .col = kBuyerCol, .field = &W::BuyerEscrowOther1, .hint = kOtherCostHint},
            {.row = 11,
             .col = 16,
             .kind = Name,
             .name = &W::EscrowOther2Name,
             .hintBlank = 49,
             .hint = kEscrowNameHint},
            {.row = 11, .field = &W::SellerEscrowOther2, .hint = kOtherCostHint},
            {.row = 11,
             .col = kBuyerCol,
             .field = &W::BuyerEscrowOther2,
             .hint = kOtherCostHint,
             .blankHintAfter = true},
        }},
        .subtotals = {{
            {.field = &W::SellerOtherEscrow, .row = 13, .rows = {8, 9, 10, 11}},
            {.field = &W::BuyerOtherEscrow, .row = 13, .col = kBuyerCol, .rows = {8, 9, 10, 11}},
        }},
    },
};

// The texts must keep their widths: titles 32 (49 from column 16), padded
// lines no longer than their pad, hints the inner width, the note a row.
consteval bool TableFits() {
  // Walks the whole table at compile time. Unused array elements pass, because their width is 0
  // and their hint is empty, so the loops need not stop at the end marks.
  for (const CostGridScreen& s : kCostScreens) {
    // From column 24 a title of 32 ends at column 55; from column 16 one of 49 ends at column 64,
    // the last inner column. The start column alone picks the rule, so a title placed elsewhere
    // must be 32 long.
    if (s.title.size() != (s.titleCol == 16 ? 49u : 32u)) return false;
    // The note is written from column 1 and has to cover the full row of 80, as nothing else
    // clears row 23 when a note is set.
    if (!s.note.empty() && s.note.size() != 80) return false;
    // At 49 characters the rate hint covers whatever hint stood in the row before, since RateStep
    // writes it without blanking first.
    if (!s.rateHint.empty() && s.rateHint.size() != 49) return false;
    // A width of 0 means that the text is written as it stands and is not tested. A longer text
    // than its width would be written whole, as padding adds blanks but cuts nothing.
    for (const FixedLine& line : s.lines)
      if (line.width > 0 && static_cast<int>(line.text.size()) > line.width) return false;
    // Full-width hints replace one another without a blanking step; a shorter one would leave the
    // tail of the last hint on the screen.
    for (const CostCell& cell : s.cells)
      if (!cell.hint.empty() && cell.hint.size() != 49) return false;
  }
  return true;
}
// A text of the wrong length stops the build here. Rows, columns and member pointers are not part
// of the test and need care when an entry is edited.
static_assert(TableFits());

}  // namespace

// The reference points into the constant table and stays valid for the whole run, so the grid code
// can keep pointers to its cells during a pass.
const CostGridScreen& CostScreen(int item) {
  for (const CostGridScreen& screen : kCostScreens)
    if (screen.item == item) return screen;
  // A number without an entry, 12 for instance, ends in a failure that names it, so no empty panel
  // is ever opened.
  throw RunTimeFailure("No cost screen for item " + std::to_string(item));
}

// The tallest panel, down to row 21, with hint, prompts and buttons moved to rows 19 to 21. Row 15
// takes three steps: the name of the other cost, then each party's amount. The intangible tax is
// rated, so a positive tax for one party clears the other's.
void ShowLegalPreparation(App& app) {
  RunCostGrid(app, CostScreen(11));
}
// Adds first and second mortgage for each party: 80000 and 15000 store a loan payoff of 95000. The
// padded empty lines reserve rows that have no cells.
void ShowMortgageBalance(App& app) {
  RunCostGrid(app, CostScreen(15));
}
// The plainest two-party layout: four typed rows, each party's sum stored in its own field, and no
// hints or worked-out cells.
void ShowInspectionFees(App& app) {
  RunCostGrid(app, CostScreen(17));
}
// Besides the tax escrow this keeps MonthlyTaxes, which the monthly assessments show. A yearly
// 2400 makes 200 a month, and with 2 months escrowed the subtotal is 400; with 0 months it is 0.
void ShowTaxes(App& app) {
  RunCostGrid(app, CostScreen(18));
}
// Works like the taxes screen with the insurance fields; the MonthlyInsurance it keeps feeds the
// monthly assessments.
void ShowInsuranceEscrow(App& app) {
  RunCostGrid(app, CostScreen(20));
}
// The subtotal stands on row 13, which leaves row 15 free for the hints. During both interest
// steps that row shows the monthly and daily interest, as the buyer's cell sets no hint of its
// own.
void ShowOtherEscrow(App& app) {
  RunCostGrid(app, CostScreen(22));
}
// Deed and note stamps are separate rated rows. Partners are matched by row, so a positive deed
// tax for the buyer clears the seller's deed tax but leaves both note taxes alone.
void ShowRecordingFees(App& app) {
  RunCostGrid(app, CostScreen(26));
}
// The buyer's amounts stand in the seller's column here, because a screen with one column uses the
// default position; the fields decide whose money it is.
void ShowBuyersCredits(App& app) {
  RunCostGrid(app, CostScreen(30));
}
// One column of three typed amounts, summed into SellerCredits.
void ShowSellersCredits(App& app) {
  RunCostGrid(app, CostScreen(31));
}
// The first four rows are shown and cannot be typed over, yet they count in the total. A PMI/MIP
// escrow of 90 shows as 45 and adds 45. TotalMonthlyPayment is stored when the edit pass ends,
// even if each typed fee was skipped, so opening this screen brings it up to date with the other
// screens.
void ShowMonthlyAssessments(App& app) {
  RunCostGrid(app, CostScreen(32));
}

}  // namespace mv
