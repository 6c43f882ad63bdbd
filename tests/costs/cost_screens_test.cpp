/*
 * Runs the ten cost screens with scripted keys and checks the stored amounts, the subtotals and
 * the drawn cells. A pass asks for the entry cells one after the other and then stops at the EXIT
 * and EDIT buttons, so the number of ENTERs in a script decides where a screen is inspected. Run
 * is false while a screen still waits for a key and true once it has been left. SkipPass builds
 * the keys for one whole pass, and a further ENTER leaves through EXIT. The cases are largely
 * tables run by shared test bodies, with pointers to Worksheet members naming the fields.
 */
#include "costs/cost_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "costs/cost_grid.h"
#include "shell/picture.h"
#include "support/session.h"

namespace mv {
namespace {

using W = Worksheet;
using Field = float W::*;
using Show = void (*)(App&);

// Keys that answer every entry step of a screen's pass with ENTER.
std::string SkipPass(int item) {
  // Counts the cells that wait for a key, leaving out those with row 0 and those that are only
  // shown. The inspection screen has four rows for two parties, so item 17 gives 8 ENTERs. The
  // button row is not included.
  int steps = 0;
  for (const CostCell& cell : CostScreen(item).cells)
    if (cell.row != 0 && cell.kind != CellKind::Shown) ++steps;
  return std::string(steps, '\r');
}

// Amounts added left to right in double and stored, as the screens do.
float Sum(std::initializer_list<float> terms) {
  // Rounded to float once at the end. Adding in float would round after each term and could drift
  // from the stored subtotal with amounts such as 123456.78.
  double total = 0;
  for (float t : terms) total += t;
  return static_cast<float>(total);
}

// Amount cells are 11 columns wide, the seller's from column 36 and the buyer's from column 50.
std::string Cell11(test::Session& s, int row, int col) {
  return s.con.Text(row, col, 11);
}

bool IsPanel(const Cell& c) {
  return c.fg == 0 && c.bg == 7;
}
bool IsNormal(const Cell& c) {
  return c.fg == 14 && c.bg == 1;
}
// Shares its background with the panel pair, so only the foreground tells an open entry field from
// bare panel, even where both are blank.
bool IsStatus(const Cell& c) {
  return c.fg == 1 && c.bg == 7;
}
bool IsShadow(const Cell& c) {
  return c.fg == 0 && c.bg == 0;
}

bool ScreenCleared(test::Session& s) {
  // Colour counts as well as text: a blank left in panel or shadow colours means that the screen
  // was not cleared.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (s.con.At(r, c).ch != ' ' || !IsNormal(s.con.At(r, c))) return false;
  return true;
}

// Rows of the screen in UTF-8 with trailing blanks cut (the colour checks
// cover the blanks of the panel).
std::string Rows(test::Session& s, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    std::string line = Cp437ToUtf8(s.con.Row(r));
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased and an empty line remains.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

// One screen with its starting values and the subtotals that a pass of ENTERs must store.
struct SkipCase {
  const char* name;
  int item;
  Show show;
  std::vector<std::pair<Field, float>> seeds;  // left as they were
  std::vector<std::pair<Field, float>> subtotals;
  std::function<void(W&)> extra = nullptr;  // other set-up
};

// The derived seeds agree with their sources. Loan 100000 less fee 2000 leaves 980 hundreds, so a
// rate of .75 gives 735, .25 gives 245 and .5 gives 490. The MIP escrow of 90 enters the monthly
// total as 45. The buyer's monthly tax is rounded to float before it is multiplied by the months,
// while the seller's monthly insurance is not stored and stays in double; the expected values
// follow the same steps.
std::vector<SkipCase> SkipCases() {
  return {
      {"MortgageBalance",
       15,
       ShowMortgageBalance,
       {{&W::SellerFirstMortgage, 123456.78f},
        {&W::BuyerFirstMortgage, 2000.5f},
        {&W::SellerSecondMortgage, 10.01f},
        {&W::BuyerSecondMortgage, 0.99f}},
       {{&W::SellerLoanPayoff, Sum({123456.78f, 10.01f})},
        {&W::BuyerLoanPayoff, Sum({2000.5f, 0.99f})}}},
      {"InspectionFees",
       17,
       ShowInspectionFees,
       {{&W::SellerTermite, 123456.78f},
        {&W::BuyerTermite, 75},
        {&W::SellerWaterSeptic, 250.25f},
        {&W::BuyerWaterSeptic, 1.01f},
        {&W::SellerPropertyInspection, 300},
        {&W::BuyerPropertyInspection, 0.5f},
        {&W::SellerOtherInspection, -20},
        {&W::BuyerOtherInspection, 12}},
       {{&W::SellerInspections, Sum({123456.78f, 250.25f, 300, -20})},
        {&W::BuyerInspections, Sum({75, 1.01f, 0.5f, 12})}}},
      {"BuyersCreditsIncludeEarnestMoney",
       30,
       ShowBuyersCredits,
       {{&W::EarnestMoney, 123456.78f},
        {&W::BuyerPocOther1, 100},
        {&W::BuyerPocOther2, 0.25f},
        {&W::BuyerPocOther3, 9}},
       {{&W::BuyerCredits, Sum({123456.78f, 100, 0.25f, 9})}}},
      {"SellersCredits",
       31,
       ShowSellersCredits,
       {{&W::SellerCreditTaxes, 123456.78f},
        {&W::SellerCreditInterest, 45.5f},
        {&W::SellerCreditOther, 3}},
       {{&W::SellerCredits, Sum({123456.78f, 45.5f, 3})}}},
      {"MonthlyAssessmentsHalveTheMipEscrow",
       32,
       ShowMonthlyAssessments,
       {{&W::PrincipalInterest, 877.57f},
        {&W::MonthlyTaxes, 200},
        {&W::MonthlyInsurance, 100},
        {&W::BuyerMipEscrow, 90},
        {&W::AssociationFee, 123456.78f},
        {&W::MaintenanceFee, 25},
        {&W::OtherMonthlyFee, 5.5f}},
       {{&W::TotalMonthlyPayment, Sum({877.57f, 200, 100, 45, 123456.78f, 25, 5.5f})}}},
      {"RecordingFees",
       26,
       ShowRecordingFees,
       {{&W::LoanAmount, 100000},
        {&W::FinancedFee, 2000},
        {&W::SellerRecordingFee, 123456.78f},
        {&W::BuyerRecordingFee, 10},
        {&W::SellerDeedStampRate, 0.75f},
        {&W::SellerDeedStamps, 735},
        {&W::BuyerNoteStampRate, 0.25f},
        {&W::BuyerNoteStamps, 245},
        {&W::SellerNotaryFee, 5},
        {&W::BuyerNotaryFee, 6},
        {&W::SellerPhotoFee, 7},
        {&W::BuyerPhotoFee, 8}},
       {{&W::SellerRecording, Sum({123456.78f, 735, 0, 5, 7})},
        {&W::BuyerRecording, Sum({10, 0, 245, 6, 8})}}},
      {"LegalPreparation",
       11,
       ShowLegalPreparation,
       {{&W::LoanAmount, 100000},
        {&W::FinancedFee, 2000},
        {&W::SellerTaxService, 123456.78f},
        {&W::BuyerTaxService, 1},
        {&W::SellerAttorneyFee, 2},
        {&W::BuyerAttorneyFee, 3},
        {&W::SellerUnderwriting, 4},
        {&W::BuyerUnderwriting, 5},
        {&W::SellerTitleEndorsement, 6},
        {&W::BuyerTitleEndorsement, 7},
        {&W::BuyerIntangibleRate, 0.5f},
        {&W::BuyerIntangibleTax, 490},
        {&W::SellerAssumptionFee, 8},
        {&W::BuyerAssumptionFee, 9},
        {&W::SellerDocumentPrep, 10},
        {&W::BuyerDocumentPrep, 11},
        {&W::SellerLegalOther, 12},
        {&W::BuyerLegalOther, 13}},
       // In the worksheet's order: the other cost before the document prep.
       {{&W::SellerLegal, Sum({123456.78f, 2, 4, 6, 0, 8, 12, 10})},
        {&W::BuyerLegal, Sum({1, 3, 5, 7, 490, 9, 13, 11})}},
       [](W& ws) { ws.LegalOtherName = "COURIER"; }},
      {"InsuranceEscrow",
       20,
       ShowInsuranceEscrow,
       {{&W::SellerYearlyInsurance, 1000},
        {&W::BuyerYearlyInsurance, 1200},
        {&W::SellerInsuranceMonths, 2.5f},
        {&W::BuyerInsuranceMonths, 3},
        {&W::MonthlyInsurance, 100}},
       {{&W::SellerHazardEscrow, static_cast<float>(1000.0 / 12 * 2.5)},
        {&W::BuyerHazardEscrow, 300}}},
      {"Taxes",
       18,
       ShowTaxes,
       {{&W::SellerYearlyTaxes, 2400},
        {&W::BuyerYearlyTaxes, 123456.78f},
        {&W::SellerTaxMonths, 4},
        {&W::BuyerTaxMonths, 2},
        {&W::MonthlyTaxes, static_cast<float>(123456.78f / 12.0)}},
       {{&W::SellerTaxEscrow, 800},
        {&W::BuyerTaxEscrow, static_cast<float>(static_cast<float>(123456.78f / 12.0) * 2.0)}}},
      {"OtherEscrow",
       22,
       ShowOtherEscrow,
       {{&W::SellerFloodInsurance, 123456.78f},
        {&W::BuyerFloodInsurance, 300},
        {&W::SellerEscrowInterest, 15},
        {&W::BuyerEscrowInterest, 16},
        {&W::SellerEscrowOther1, 17},
        {&W::BuyerEscrowOther1, 18},
        {&W::SellerEscrowOther2, 19},
        {&W::BuyerEscrowOther2, 20}},
       {{&W::SellerOtherEscrow, Sum({123456.78f, 15, 17, 19})},
        {&W::BuyerOtherEscrow, Sum({300, 16, 18, 20})}},
       [](W& ws) {
         // A name that is skipped must survive the pass, which an empty one could not show.
         ws.EscrowOther1Name = "HOA DUES";
         // Feeds the interest hint of this screen and must not find its way into the subtotals.
         ws.PaymentInterest = 450;
       }},
  };
}

// Gives failure reports the case name, as the struct has no readable form of its own.
void PrintTo(const SkipCase& c, std::ostream* os) {
  *os << c.name;
}

class SkipEveryCell : public testing::TestWithParam<SkipCase> {};

TEST_P(SkipEveryCell, LeavesValuesAndStoresSubtotals) {
  const SkipCase& c = GetParam();
  // The last ENTER presses EXIT, which is the selected button after a pass.
  test::Session s(SkipPass(c.item) + "\r");
  for (const auto& [field, value] : c.seeds) s.app.ws.*field = value;
  if (c.extra) c.extra(s.app.ws);
  // Copied after the seeds and the extra set-up, so the names below are compared with what the
  // screen was given.
  const Worksheet before = s.app.ws;
  ASSERT_TRUE(s.Run(c.show));
  // Compared exactly, since skipping must not touch a value; the computed subtotals below get the
  // usual float tolerance.
  for (const auto& [field, value] : c.seeds) EXPECT_EQ(s.app.ws.*field, value);
  for (const auto& [field, value] : c.subtotals) EXPECT_FLOAT_EQ(s.app.ws.*field, value);
  EXPECT_EQ(s.app.ws.LegalOtherName, before.LegalOtherName);
  EXPECT_EQ(s.app.ws.EscrowOther1Name, before.EscrowOther1Name);
  EXPECT_EQ(s.app.ws.EscrowOther2Name, before.EscrowOther2Name);
  EXPECT_TRUE(ScreenCleared(s));
  // A key left over would mean that SkipPass counts more entry steps than the screen has.
  EXPECT_EQ(s.con.KeysLeft(), 0u);
}

// The names become part of the test names, so they may hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(AllTen, SkipEveryCell, testing::ValuesIn(SkipCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Cell answers go to the number conversion as typed, without the filter.
TEST(CostCell, ConvertsTheTypedTextUnfiltered) {
  const struct {
    const char* typed;
    float stored;
    const char* shown;
  } cases[] = {
      {"1,250", 1250, "    1250.00"},
      {"$200", 200, "     200.00"},
      {"142,345.67", 142345.67f, "  142345.67"},
      {"1 500", 1500, "    1500.00"},
      {"-12.5", -12.5f, "     -12.50"},
      {"", 7, "       7.00"},
      {"123456.78", 123456.78f, "  123456.78"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    test::Session s(std::string(c.typed) + "\r");
    // A start value other than 0 lets the empty answer prove that ENTER keeps the amount and does
    // not store 0.
    s.app.ws.SellerTermite = 7;
    // False because the screen has gone on to the buyer's cell and waits there.
    EXPECT_FALSE(s.Run(ShowInspectionFees));
    EXPECT_EQ(s.app.ws.SellerTermite, c.stored);
    EXPECT_EQ(s.con.Text(8, 36, static_cast<int>(std::string(c.shown).size())), c.shown);
  }
}

TEST(CostGrid, PromptsEachCellWithItsOwnValue) {
  // One ENTER passes the seller's cell, so the prompt must now quote the buyer's 99.99 and no
  // longer 12.50.
  test::Session s("\r");
  s.app.ws.SellerTermite = 12.5f;
  s.app.ws.BuyerTermite = 99.99f;
  EXPECT_FALSE(s.Run(ShowInspectionFees));
  EXPECT_EQ(s.con.Text(16, 16, 49),
            "Press Enter \x11\xC4\xC4\xD9 to Skip entry or enter a new    ");
  EXPECT_EQ(s.con.Text(17, 16, 49), "amount for entry. Current enter is $     99.99   ");
  EXPECT_TRUE(IsPanel(s.con.At(16, 16)) && IsPanel(s.con.At(17, 64)));
  // The open field: 11 blanks in the status pair, the block cursor at its start.
  EXPECT_EQ(s.con.Text(8, 50, 11), std::string(11, ' '));
  // The field runs from column 50 to 60, its full 11 columns, and the cell at 61 keeps the normal
  // pair.
  EXPECT_TRUE(IsStatus(s.con.At(8, 50)) && IsStatus(s.con.At(8, 60)));
  EXPECT_TRUE(IsNormal(s.con.At(8, 61)));
  EXPECT_TRUE(s.con.Screen().CursorVisible());
  EXPECT_EQ(s.con.Screen().Row(), 8);
  EXPECT_EQ(s.con.Screen().Col(), 50);
  // An open field is blank, so a skipped cell has to be written again with its old amount.
  EXPECT_EQ(Cell11(s, 8, 36), "      12.50");
}

// The standard panel with its shadow, a plain screen at its buttons.
TEST(CostGrid, InspectionFeesScreen) {
  // Without an ENTER after the pass the screen stays up at its buttons.
  test::Session s(SkipPass(17));
  s.app.ws.SellerTermite = 85;
  s.app.ws.BuyerWaterSeptic = 123456.78f;
  EXPECT_FALSE(s.Run(ShowInspectionFees));
  // The line break that opens the raw string is row 3 itself, which is blank, so the title falls
  // on row 5.
  EXPECT_EQ(Rows(s, 3, 19), R"(

                                INSPECTION FEES

                                     SELLER         BUYER
               TERMITE                   85.00          0.00
               WATER/SEPTIC               0.00     123456.78
               PROPERTY                   0.00          0.00
               OTHER                      0.00          0.00


                                   -----------   -----------
                SUBTOTAL                 85.00     123456.78
                 TAB , right → or left ←  arrow keys = select
                             ←EXIT→          ←EDIT→


)");
  // The dump above shows characters only, so the panel, the inner area and the shadow need these
  // colour checks.
  const ScreenModel& m = s.con.Screen();
  // Panel rows 4 to 17, columns 13 to 67; inner rows 6 to 15 from column 16.
  EXPECT_TRUE(IsPanel(m.At(4, 13)) && IsPanel(m.At(4, 67)) && IsPanel(m.At(17, 13)));
  EXPECT_TRUE(IsPanel(m.At(5, 24)) && IsPanel(m.At(6, 15)) && IsPanel(m.At(6, 65)));
  EXPECT_TRUE(IsNormal(m.At(6, 16)) && IsNormal(m.At(15, 64)) && IsNormal(m.At(8, 36)));
  EXPECT_TRUE(IsPanel(m.At(16, 16)) && IsPanel(m.At(17, 64)));
  // Shadow: columns 68 and 69 from row 5, row 18 from column 14.
  EXPECT_FALSE(IsShadow(m.At(4, 68)));
  // The shadow lies one row down and one column right of the panel, which leaves row 4 without
  // any.
  EXPECT_TRUE(IsShadow(m.At(5, 68)) && IsShadow(m.At(17, 69)));
  EXPECT_TRUE(IsShadow(m.At(18, 14)) && IsShadow(m.At(18, 69)));
  EXPECT_FALSE(IsShadow(m.At(18, 13)) || IsShadow(m.At(5, 70)) || IsShadow(m.At(19, 14)));
  // EXIT raised, EDIT flat, the cursor hidden at EXIT.
  EXPECT_EQ(s.con.Text(17, 30, 6),
            "\x1B"
            "EXIT\x1A");
  // The literal is split because the E would otherwise be read as part of the hex escape.
  EXPECT_EQ(s.con.Text(17, 46, 6),
            "\x1B"
            "EDIT\x1A");
  EXPECT_TRUE(IsNormal(m.At(17, 30)) && IsNormal(m.At(17, 35)));
  EXPECT_TRUE(IsPanel(m.At(17, 46)) && IsPanel(m.At(17, 51)));
  EXPECT_FALSE(m.CursorVisible());
  EXPECT_EQ(m.Row(), 17);
  EXPECT_EQ(m.Col(), 30);
  // The worksheet's prompt row is blanked from column 16.
  EXPECT_TRUE(IsNormal(m.At(23, 16)) && IsNormal(m.At(23, 60)));
  // The blanking covers 45 cells, columns 16 to 60, and the rest of the row is left as it was.
  EXPECT_FALSE(IsNormal(m.At(23, 61)));
}

TEST(CostGrid, TitlesAndNotes) {
  test::Session credits;
  EXPECT_FALSE(credits.Run(ShowBuyersCredits));
  EXPECT_EQ(credits.con.Text(5, 16, 49), "      BUYERS CREDITS - PAID OUT OF CLOSING       ");
  EXPECT_TRUE(IsPanel(credits.con.At(5, 16)));
  EXPECT_EQ(credits.con.Text(8, 16, 14), "OTHER (1) P0C ");

  test::Session monthly;
  monthly.app.ws.BuyerMipEscrow = 90;
  EXPECT_FALSE(monthly.Run(ShowMonthlyAssessments));
  // The note fills the whole row in panel colours, 80 columns, and not just the part under the
  // panel.
  EXPECT_EQ(monthly.con.Row(23),
            "               These items are added to the monthly payment only                ");
  EXPECT_TRUE(IsPanel(monthly.con.At(23, 1)) && IsPanel(monthly.con.At(23, 80)));
  // Half of the 90 stored in BuyerMipEscrow.
  EXPECT_EQ(Cell11(monthly, 10, 36), "      45.00");
  EXPECT_EQ(monthly.con.Text(5, 24, 32), "       MONTHLY ASSESSMENTS      ");
}

// The monthly rows are shown only: the pass opens the three fees alone.
TEST(CostGrid, MonthlyAssessmentsTotalPayment) {
  // The 10 goes to the association fee, two ENTERs skip the other fees and the last one presses
  // EXIT.
  test::Session s("10\r\r\r\r");
  W& ws = s.app.ws;
  ws.PrincipalInterest = 877.57f;
  ws.MonthlyTaxes = 200;
  ws.MonthlyInsurance = 100;
  ws.BuyerMipEscrow = 90;
  ASSERT_TRUE(s.Run(ShowMonthlyAssessments));
  EXPECT_EQ(ws.AssociationFee, 10);
  // 877.57 + 200 + 100 + 45 + 10 = 1232.57, with the MIP escrow counted at half.
  EXPECT_FLOAT_EQ(ws.TotalMonthlyPayment, Sum({877.57f, 200, 100, 45, 10}));
  // The halving is done for display and total only; the stored escrow stays whole.
  EXPECT_EQ(ws.BuyerMipEscrow, 90);
}

// The opening layouts not dumped above, stopped at the first entry.
TEST(CostGrid, OpeningLayouts) {
  // With no keys given, the first entry field stands open and blank, which is why one amount is
  // missing in each dump; the prompt quotes its value. Subtotals at opening are the stored ones,
  // not new sums: a second mortgage of 5 still shows a subtotal of 0.00.
  const struct {
    const char* name;
    Show show;
    std::function<void(W&)> seed;
    // The standard panels have their prompt on rows 16 and 17, the taller legal panel on rows 20
    // and 21.
    int last;  // last row dumped
    const char* rows;
  } cases[] = {
      {"MortgageBalance", ShowMortgageBalance, [](W& ws) { ws.BuyerSecondMortgage = 5; }, 17, R"(
                                MORTGAGE BALANCE

                                     SELLER         BUYER
               1st MORTGAGE                             0.00
               2nd MORTGAGE               0.00          5.00




                                   -----------   -----------
                SUBTOTAL                  0.00          0.00
               Press Enter ◄──┘ to Skip entry or enter a new
               amount for entry. Current enter is $      0.00
)"},
      {"BuyersCredits", ShowBuyersCredits, [](W& ws) { ws.EarnestMoney = 1000; }, 17, R"(
                     BUYERS CREDITS - PAID OUT OF CLOSING

               EARNEST MONEY
               OTHER (1) P0C              0.00
               OTHER (2) POC              0.00
               OTHER (3) POC              0.00



                                   -----------
                SUBTOTAL                  0.00
               Press Enter ◄──┘ to Skip entry or enter a new
               amount for entry. Current enter is $   1000.00
)"},
      {"SellersCredits", ShowSellersCredits, [](W& ws) { ws.SellerCreditOther = 3; }, 17, R"(
                              SELLERS CREDITS


               TAXES
               INTEREST                   0.00
               OTHER                      3.00



                                   -----------
                SUBTOTAL                  0.00
               Press Enter ◄──┘ to Skip entry or enter a new
               amount for entry. Current enter is $      0.00
)"},
      {"MonthlyAssessments", ShowMonthlyAssessments,
       [](W& ws) {
         ws.PrincipalInterest = 877.57f;
         ws.BuyerMipEscrow = 90;
         // The stored total shown at opening, 877.57 + 45.
         ws.TotalMonthlyPayment = 922.57f;
       },
       17, R"(
                              MONTHLY ASSESSMENTS

                Pri & Int.              877.57
                Taxes                     0.00
                Insurance                 0.00
                PMI/MIP                  45.00
                ASSOCIATION FEE
                MAINTENANCE FEE           0.00
                OTHER                     0.00
                                   -----------
                TOTAL PAYMENT           922.57
               Press Enter ◄──┘ to Skip entry or enter a new
               amount for entry. Current enter is $      0.00
)"},
      {"Taxes", ShowTaxes,
       [](W& ws) {
         // Gives the monthly 200.00 in the dump, 2400 / 12, although that amount is not a stored
         // field for the seller.
         ws.SellerYearlyTaxes = 2400;
         // Months are shown as a whole number, so 2.6 appears as 3.
         ws.BuyerTaxMonths = 2.6f;
       },
       17, R"(
                                     TAXES

                                     SELLER         BUYER
               YEARLY TAXES                             0.00
               MONTHLY TAXES            200.00          0.00
               MONTHS ESCROWED               0             3



                                   -----------   -----------
                SUBTOTAL                  0.00          0.00
               Press Enter ◄──┘ to Skip entry or enter a new
               amount for entry. Current enter is $   2400.00
)"},
      {"OtherEscrow", ShowOtherEscrow,
       [](W& ws) {
         // Takes the place of the word OTHER on its row, while the unnamed cost above keeps it.
         ws.EscrowOther2Name = "HOA DUES";
         ws.BuyerOtherEscrow = 12;
       },
       17, R"(
                                OTHER ESCROW

                                     SELLER         BUYER
                FLOOD INSURANCE                         0.00
                INTEREST                  0.00          0.00
                OTHER                     0.00          0.00
                HOA DUES                  0.00          0.00
                                   -----------   -----------
                SUBTOTAL                  0.00         12.00

                    Enter amount of Yearly Flood Insurance
               Press Enter ◄──┘ to Skip entry or enter a new
               amount for entry. Current enter is $      0.00
)"},
      {"LegalPreparation", ShowLegalPreparation,
       [](W& ws) {
         ws.SellerIntangibleRate = 0.2f;
         // Shown although no loan amount is set, so opening the screen displays the stored tax and
         // does not work it out from the rate.
         ws.SellerIntangibleTax = 196;
         ws.BuyerLegal = 7;
       },
       21, R"(
                              LEGAL & PREPERATION

                                     SELLER         BUYER
               TAX SERVICE                              0.00
               ATTORNEY FEE *             0.00          0.00
               UNDERWRITING               0.00          0.00
               TITLE ENDORSEMENT          0.00          0.00
               INTANGIBLE TAX *.200     196.00          0.00
               ASSUMPTION FEE             0.00          0.00
               DOCUMENT PREP              0.00          0.00
               OTHER                      0.00          0.00
                                   -----------   -----------
               SUBTOTAL                   0.00          7.00
                * FHA Allowable Costs

               Press Enter ◄──┘ to Skip entry or enter a new
               amount for entry. Current enter is $      0.00
)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::Session s;
    c.seed(s.app.ws);
    // A fresh session per case, so that no row of an earlier screen gets into the dump.
    EXPECT_FALSE(s.Run(c.show));
    EXPECT_EQ(Rows(s, 4, c.last), c.rows);
  }
}

// ---- Buttons -------------------------------------------------------------

bool ExitSelected(test::Session& s) {
  // The selected button is in the normal pair and the hidden cursor is parked on it. Row 17 holds
  // the buttons of the standard panels only; the legal screen has them on row 21.
  return IsNormal(s.con.At(17, 30)) && IsPanel(s.con.At(17, 46)) && s.con.Screen().Col() == 30;
}
bool EditSelected(test::Session& s) {
  return IsPanel(s.con.At(17, 30)) && IsNormal(s.con.At(17, 46)) && s.con.Screen().Col() == 46;
}

TEST(CostButtons, ArrowsAndTabToggle) {
  for (const std::string& key : {keys::kLeft, keys::kRight, keys::kTab}) {
    // The trailing x is ignored by the buttons and must not move the selection.
    test::Session once(SkipPass(17) + key + "x");
    EXPECT_FALSE(once.Run(ShowInspectionFees));
    EXPECT_TRUE(EditSelected(once));
    // Two buttons make each of these keys a toggle, so pressing it twice comes back to EXIT.
    test::Session twice(SkipPass(17) + key + key + keys::kUp);
    EXPECT_FALSE(twice.Run(ShowInspectionFees));
    EXPECT_TRUE(ExitSelected(twice));
  }
}

TEST(CostButtons, WaysOfLeaving) {
  const struct {
    const char* name;
    std::string keys;
    float termite;
  } cases[] = {
      {"EnterOnExit", "\r", 0},
      {"EscOnExit", keys::kEsc, 0},
      {"EscOnEdit", keys::kTab + keys::kEsc, 0},
      {"OtherKeysIgnored", "x" + keys::kUp + keys::kShiftTab + "\r", 0},
      // EDIT runs the pass again, which ends with EXIT selected.
      {"EditThenOneEnter", keys::kRight + "\r" + "42\r" + std::string(7, '\r') + "\r", 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins at the buttons, after a first pass that changed nothing.
    test::Session s(SkipPass(17) + c.keys);
    // Shows that the subtotals are stored whichever way the screen is left: the buyer's must be 8
    // even after ESC.
    s.app.ws.BuyerOtherInspection = 8;
    ASSERT_TRUE(s.Run(ShowInspectionFees));
    EXPECT_EQ(s.con.KeysLeft(), 0u);
    EXPECT_EQ(s.app.ws.SellerTermite, c.termite);
    // The seller's other fees are 0, so the subtotal equals the termite fee. In the EDIT case the
    // 42 and seven ENTERs answer the 8 cells of the second pass, and one more ENTER leaves.
    EXPECT_EQ(s.app.ws.SellerInspections, c.termite);
    EXPECT_EQ(s.app.ws.BuyerInspections, 8);
    EXPECT_TRUE(ScreenCleared(s));
  }
}

TEST(CostButtons, SecondPassEndsOnExit) {
  // TAB moves to EDIT and ENTER starts the second pass. Had the selection stayed on EDIT, a
  // further ENTER would start a third one.
  test::Session s(SkipPass(17) + keys::kTab + "\r" + SkipPass(17));
  EXPECT_FALSE(s.Run(ShowInspectionFees));
  EXPECT_TRUE(ExitSelected(s));
}

// ---- Rated cells -----------------------------------------------------------

struct RatedRow {
  // One row that turns a rate per $100 into a tax for the seller or the buyer, with the fields it
  // works on.
  const char* name;
  Show show;
  int row;
  std::string before;  // keys that reach the seller's rate
  Field sellerRate, buyerRate, sellerTax, buyerTax;
  // Tells whose rate the row shows after the buyer's step when neither tax is above 0.
  bool buyerPreferredAfterBuyerStep;
};

// The ENTERs in before count the cells above the row, two to each: one row precedes the deed
// stamps, two the note stamps and four the intangible tax.
const RatedRow kRatedRows[] = {
    {"DeedStamps", ShowRecordingFees, 9, "\r\r", &W::SellerDeedStampRate, &W::BuyerDeedStampRate,
     &W::SellerDeedStamps, &W::BuyerDeedStamps, true},
    {"NoteStamps", ShowRecordingFees, 10, "\r\r\r\r", &W::SellerNoteStampRate,
     &W::BuyerNoteStampRate, &W::SellerNoteStamps, &W::BuyerNoteStamps, true},
    {"IntangibleTax", ShowLegalPreparation, 12, std::string(8, '\r'), &W::SellerIntangibleRate,
     &W::BuyerIntangibleRate, &W::SellerIntangibleTax, &W::BuyerIntangibleTax, false},
};

void PrintTo(const RatedRow& r, std::ostream* os) {
  *os << r.name;
}

class RateStepTest : public testing::TestWithParam<RatedRow> {};

TEST_P(RateStepTest, SellerRateTaxesTheLoanWithoutTheFee) {
  const RatedRow& r = GetParam();
  // Types the seller's rate and skips the buyer's, so the buyer's values can change only through
  // the seller's step.
  test::Session s(r.before + ".70\r\r");
  W& ws = s.app.ws;
  ws.LoanAmount = 100000;
  ws.FinancedFee = 2000;
  // A rate and tax already held by the buyer, .5 on 980 hundreds, which the seller's positive tax
  // must clear.
  ws.*r.buyerRate = 0.5f;
  ws.*r.buyerTax = 490;
  EXPECT_FALSE(s.Run(r.show));
  // (100000 - 2000) / 100 * .70 = 686. The tolerance is there because .7 has no exact float form.
  EXPECT_NEAR(ws.*r.sellerTax, 686.0, 0.001);
  EXPECT_FLOAT_EQ(ws.*r.sellerRate, 0.7f);
  EXPECT_EQ(ws.*r.buyerTax, 0);
  EXPECT_EQ(ws.*r.buyerRate, 0);
  EXPECT_EQ(Cell11(s, r.row, 36), "     686.00");
  EXPECT_EQ(Cell11(s, r.row, 50), "       0.00");
  // The row has one rate column for both parties, at column 32 with three decimals.
  EXPECT_EQ(s.con.Text(r.row, 32, 4), ".700");
}

TEST_P(RateStepTest, LastPositiveSideWins) {
  const RatedRow& r = GetParam();
  // The seller's 686 stands for a moment, then the buyer's 98000 / 100 * .25 = 245 is above 0 and
  // clears the seller's rate and tax.
  test::Session s(r.before + ".70\r.25\r");
  W& ws = s.app.ws;
  ws.LoanAmount = 100000;
  ws.FinancedFee = 2000;
  EXPECT_FALSE(s.Run(r.show));
  EXPECT_EQ(ws.*r.sellerTax, 0);
  EXPECT_EQ(ws.*r.sellerRate, 0);
  EXPECT_FLOAT_EQ(ws.*r.buyerTax, 245);
  EXPECT_FLOAT_EQ(ws.*r.buyerRate, 0.25f);
  EXPECT_EQ(Cell11(s, r.row, 36), "       0.00");
  EXPECT_EQ(Cell11(s, r.row, 50), "     245.00");
  EXPECT_EQ(s.con.Text(r.row, 32, 4), ".250");
}

// With no base every tax is 0: nothing is cleared and the rate column shows
// the preferred party's rate.
TEST_P(RateStepTest, NoBaseClearsNothing) {
  const RatedRow& r = GetParam();
  test::Session s(r.before + ".70\r.25\r");
  W& ws = s.app.ws;
  // Loan and fee are equal, so the base is 0 and neither tax can be above 0, which is what
  // clearing the other side depends on.
  ws.LoanAmount = 5000;
  ws.FinancedFee = 5000;
  EXPECT_FALSE(s.Run(r.show));
  EXPECT_EQ(ws.*r.sellerTax, 0);
  EXPECT_EQ(ws.*r.buyerTax, 0);
  EXPECT_FLOAT_EQ(ws.*r.sellerRate, 0.7f);
  EXPECT_FLOAT_EQ(ws.*r.buyerRate, 0.25f);
  // The recording screen prefers the buyer after the buyer's step, the legal screen still the
  // seller.
  EXPECT_EQ(s.con.Text(r.row, 32, 4), r.buyerPreferredAfterBuyerStep ? ".250" : ".700");
}

TEST_P(RateStepTest, SkippingKeepsRatesAndTaxes) {
  const RatedRow& r = GetParam();
  // Both rates are answered with ENTER, so nothing is cleared and the column falls back on the
  // buyer's rate as the seller's is 0.
  test::Session s(r.before + "\r\r");
  W& ws = s.app.ws;
  ws.LoanAmount = 100000;
  ws.FinancedFee = 2000;
  ws.*r.buyerRate = 0.25f;
  ws.*r.buyerTax = 245;
  EXPECT_FALSE(s.Run(r.show));
  EXPECT_EQ(ws.*r.sellerRate, 0);
  EXPECT_EQ(ws.*r.sellerTax, 0);
  EXPECT_FLOAT_EQ(ws.*r.buyerRate, 0.25f);
  EXPECT_FLOAT_EQ(ws.*r.buyerTax, 245);
  EXPECT_EQ(s.con.Text(r.row, 32, 4), ".250");
}

// A second pass of ENTERs over both sides: the seller's positive tax does not
// clear the buyer's again.
TEST_P(RateStepTest, SkippingBothSidesChangesNothing) {
  const RatedRow& r = GetParam();
  test::Session s(r.before + "\r\r");
  W& ws = s.app.ws;
  // With no financed fee the base is 950 hundreds, so .2 gives 190 and -.1 gives -95. Both sides
  // can hold a tax because a negative one does not clear the other.
  ws.LoanAmount = 95000;
  ws.*r.sellerRate = 0.2f;
  ws.*r.sellerTax = 190;
  ws.*r.buyerRate = -0.1f;
  ws.*r.buyerTax = -95;
  EXPECT_FALSE(s.Run(r.show));
  EXPECT_FLOAT_EQ(ws.*r.sellerTax, 190);
  // Would be 0 if a skipped rate were treated like a typed one, since the seller's 190 is above 0.
  EXPECT_FLOAT_EQ(ws.*r.buyerTax, -95);
  EXPECT_FLOAT_EQ(ws.*r.buyerRate, -0.1f);
  EXPECT_EQ(Cell11(s, r.row, 36), "     190.00");
  EXPECT_EQ(Cell11(s, r.row, 50), "     -95.00");
}

TEST_P(RateStepTest, NegativeRateClearsNothing) {
  const RatedRow& r = GetParam();
  // 100000 / 100 * -.1 = -100. The tax is stored, but as it is not above 0 the buyer's 250 stays.
  test::Session s(r.before + "-.1\r");
  W& ws = s.app.ws;
  ws.LoanAmount = 100000;
  ws.*r.buyerRate = 0.25f;
  ws.*r.buyerTax = 250;
  EXPECT_FALSE(s.Run(r.show));
  EXPECT_FLOAT_EQ(ws.*r.sellerTax, -100);
  EXPECT_FLOAT_EQ(ws.*r.buyerTax, 250);
  EXPECT_FLOAT_EQ(ws.*r.buyerRate, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(AllRated, RateStepTest, testing::ValuesIn(kRatedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The rate column opens on the seller's rate: when it is above 0 on the
// recording screen, when it is not 0 on the legal screen.
TEST(RateStep, OpeningRateColumn) {
  // The deed row has a negative seller's rate and falls to the buyer's .25; the note row has a
  // positive one, .35, which wins.
  test::Session rec;
  rec.app.ws.SellerDeedStampRate = -0.1f;
  rec.app.ws.BuyerDeedStampRate = 0.25f;
  rec.app.ws.SellerNoteStampRate = 0.35f;
  rec.app.ws.BuyerNoteStampRate = 0.25f;
  EXPECT_FALSE(rec.Run(ShowRecordingFees));
  EXPECT_EQ(rec.con.Text(9, 32, 4), ".250");
  EXPECT_EQ(rec.con.Text(10, 32, 4), ".350");

  // The same pair of rates as the deed row above, yet here the negative seller's rate is shown
  // because it is not 0.
  test::Session legal;
  legal.app.ws.SellerIntangibleRate = -0.1f;
  legal.app.ws.BuyerIntangibleRate = 0.25f;
  EXPECT_FALSE(legal.Run(ShowLegalPreparation));
  // The expected text comes from the picture formatter, and its own length sets how many columns
  // are read, as a negative rate may need more than four.
  const std::string negative = FormatPicture(".###", {-0.1f});
  EXPECT_EQ(legal.con.Text(12, 32, static_cast<int>(negative.size())), negative);
}

// The deed stamp's rate step on the screen, with the seller's rate open.
TEST(RateStep, RecordingScreenAtTheRate) {
  // Two ENTERs pass the recording fee of both parties and open the seller's deed rate.
  test::Session s("\r\r");
  s.app.ws.SellerDeedStampRate = 0.2f;
  // 95000 / 100 * .2. The amount is missing from the dump because its cell is blanked and marked
  // while the rate is open.
  s.app.ws.SellerDeedStamps = 190;
  s.app.ws.LoanAmount = 95000;
  EXPECT_FALSE(s.Run(ShowRecordingFees));
  EXPECT_EQ(Rows(s, 4, 20), R"(
                       RECORDING, STAMPS, FILING, FEES

                                     SELLER         BUYER
               RECORDING FEE *            0.00          0.00
               TAX STAMP DEED                           0.00
               TAX STAMP NOTE *.000       0.00          0.00
               NOTARY FEE                 0.00          0.00
               PHOTO/VIDEO FEE            0.00          0.00
                * FHA Allowable    -----------   -----------
               SUBTOTAL                   0.00          0.00
                  Enter cost per $100.00 for stamp (e.g. .20)
               Press Enter ◄──┘ to Skip entry or enter a new
               amount for entry. Current enter is $      0.20



)");
  const ScreenModel& m = s.con.Screen();
  // The rate field at column 32, the tax cell marked from column 37.
  EXPECT_TRUE(IsStatus(m.At(9, 32)) && IsStatus(m.At(9, 35)));
  // Column 36 separates the rate field, 32 to 35, from the marked part of the tax cell, 37 to 46.
  EXPECT_TRUE(IsNormal(m.At(9, 36)));
  EXPECT_TRUE(IsStatus(m.At(9, 37)) && IsStatus(m.At(9, 46)));
  EXPECT_TRUE(IsNormal(m.At(15, 16)) && IsNormal(m.At(15, 64)));
  EXPECT_EQ(m.Col(), 32);
  // Taller panel: to row 18, shadow on row 19 and down to row 18.
  EXPECT_TRUE(IsPanel(m.At(18, 13)) && IsShadow(m.At(18, 69)) && IsShadow(m.At(19, 14)));
  EXPECT_FALSE(IsShadow(m.At(20, 14)));
}

// After the last rated step the hint row and the first prompt row are
// blanked; the next cell writes its prompt again.
TEST(RateStep, RecordingHintClearedAfterTheLastStep) {
  // Two ENTERs for the recording fee and four for the two stamp rows, which leaves the seller's
  // notary fee open.
  test::Session s(std::string(6, '\r'));
  EXPECT_FALSE(s.Run(ShowRecordingFees));
  EXPECT_EQ(s.con.Text(15, 16, 49), std::string(49, ' '));
  EXPECT_TRUE(IsNormal(s.con.At(15, 16)));
  EXPECT_EQ(s.con.Text(16, 16, 11), "Press Enter");
}

TEST(RateStep, LegalHintRow) {
  // Eight ENTERs reach the seller's intangible rate and the ninth moves on to the buyer's, where
  // the hint must still stand.
  test::Session at(std::string(9, '\r'));
  EXPECT_FALSE(at.Run(ShowLegalPreparation));
  EXPECT_EQ(at.con.Text(19, 16, 49), "   Enter tax cost per $100.00 (e.g. .20)         ");
  EXPECT_TRUE(IsNormal(at.con.At(19, 16)));
  EXPECT_EQ(at.con.Text(20, 16, 11), "Press Enter");
  EXPECT_EQ(at.con.Text(21, 16, 17), "amount for entry.");
  EXPECT_EQ(at.con.Screen().Row(), 12);
  // The buyer's rate is typed in the same column as the seller's, not under the buyer's amounts.
  EXPECT_EQ(at.con.Screen().Col(), 32);

  // The tenth ENTER ends the last rated step, and its hint goes with it.
  test::Session after(std::string(10, '\r'));
  EXPECT_FALSE(after.Run(ShowLegalPreparation));
  EXPECT_EQ(after.con.Text(19, 16, 49), std::string(49, ' '));
  // Buttons on row 21 of the legal panel, which ends on row 21.
  test::Session buttons(SkipPass(11));
  EXPECT_FALSE(buttons.Run(ShowLegalPreparation));
  EXPECT_EQ(buttons.con.Text(21, 30, 6),
            "\x1B"
            "EXIT\x1A");
  EXPECT_EQ(buttons.con.Text(20, 16, 49),
            "  TAB , right \x1A or left \x1B  arrow keys = select   ");
  // The panel ends on row 21, so its lower shadow falls on row 22 while the side shadow still
  // covers row 21.
  EXPECT_TRUE(IsShadow(buttons.con.At(22, 14)) && IsShadow(buttons.con.At(21, 68)));
}

// ---- Named other costs -----------------------------------------------------

const std::string kThirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";

TEST(LegalOther, NameStep) {
  // Seven rows of two cells come before the other cost, so 14 ENTERs open its name.
  test::Session s(std::string(14, '\r'));
  s.app.ws.LegalOtherName = kThirty;
  EXPECT_FALSE(s.Run(ShowLegalPreparation));
  EXPECT_EQ(s.con.Text(19, 16, 49), "   Enter name for other cost, 20 characters max  ");
  // The prompt text takes 28 of the 49 columns, which leaves room for 21 characters of the name.
  EXPECT_EQ(s.con.Text(21, 16, 49), "cost name, Current entry is " + kThirty.substr(0, 21));
  EXPECT_TRUE(IsPanel(s.con.At(21, 16)));
  EXPECT_TRUE(IsStatus(s.con.At(15, 16)) && IsStatus(s.con.At(15, 35)));
  EXPECT_EQ(s.con.Screen().Row(), 15);
  EXPECT_EQ(s.con.Screen().Col(), 16);
}

TEST(LegalOther, LongNameKeptWhole) {
  // The 30 characters are accepted although the hint speaks of 20; the 40 then goes to the
  // seller's amount.
  test::Session s(std::string(14, '\r') + kThirty + "\r" + "40\r");
  s.app.ws.LegalOtherName = "OLD";
  EXPECT_FALSE(s.Run(ShowLegalPreparation));
  EXPECT_EQ(s.app.ws.LegalOtherName, kThirty);
  EXPECT_EQ(s.app.ws.SellerLegalOther, 40);
  // The row shows 20 characters while the worksheet keeps all 30.
  EXPECT_EQ(s.con.Text(15, 16, 20), kThirty.substr(0, 20));
  // The seller's amount is answered and the buyer's is open, so the hint is now the one for
  // amounts.
  EXPECT_EQ(s.con.Text(19, 16, 49), "            Enter amount of other cost           ");
}

TEST(LegalOther, NameAtOpening) {
  test::Session empty;
  EXPECT_FALSE(empty.Run(ShowLegalPreparation));
  // An empty name is replaced by OTHER on the screen.
  EXPECT_EQ(empty.con.Text(15, 16, 20), "OTHER               ");

  // Up to 49 characters show, under the amount cells.
  std::string name;
  // Repeats the alphabet, so that a piece of the name read at a wrong offset does not match.
  for (int i = 0; i < 60; ++i) name += static_cast<char>('A' + i % 26);
  test::Session longName;
  longName.app.ws.LegalOtherName = name;
  EXPECT_FALSE(longName.Run(ShowLegalPreparation));
  EXPECT_EQ(longName.con.Text(15, 16, 20), name.substr(0, 20));
  // Column 47 holds character 31, counted from 0 at column 16. The name shows here because the
  // seller's cell ends at column 46.
  EXPECT_EQ(longName.con.Text(15, 47, 3), name.substr(31, 3));
  // Characters 45 to 48 end at column 64, the last inner column, which makes the 49.
  EXPECT_EQ(longName.con.Text(15, 61, 4), name.substr(45, 4));
  EXPECT_TRUE(IsPanel(longName.con.At(15, 65)));
}

const std::string kTwentyFive = "Escrow name twenty-five!!";

TEST(EscrowOther, NamesAtOpeningAndAfterEntry) {
  test::Session opening;
  opening.app.ws.EscrowOther1Name = kTwentyFive;
  EXPECT_FALSE(opening.Run(ShowOtherEscrow));
  // At opening the label starts with a blank, so 19 characters of the name fit into these 20
  // columns.
  EXPECT_EQ(opening.con.Text(10, 16, 20), " " + kTwentyFive.substr(0, 19));
  EXPECT_EQ(opening.con.Text(11, 16, 6), " OTHER");

  // Skipped: written back through the 22-character picture from column 16.
  test::Session skipped(SkipPass(22));
  skipped.app.ws.EscrowOther1Name = kTwentyFive;
  EXPECT_FALSE(skipped.Run(ShowOtherEscrow));
  EXPECT_EQ(skipped.app.ws.EscrowOther1Name, kTwentyFive);
  EXPECT_EQ(skipped.con.Text(10, 16, 20), kTwentyFive.substr(0, 20));
  // The second name is empty. Once its step has been skipped the row is written from the name
  // itself, and the word OTHER is gone.
  EXPECT_EQ(skipped.con.Text(11, 16, 20), std::string(20, ' '));

  // Four ENTERs for flood insurance and interest and three for the first other cost bring the
  // second name up.
  test::Session typed("\r\r\r\r\r\r\r" + kTwentyFive + "\r");
  typed.app.ws.EscrowOther2Name = "OLD NAME";
  EXPECT_FALSE(typed.Run(ShowOtherEscrow));
  EXPECT_EQ(typed.app.ws.EscrowOther2Name, kTwentyFive);
  // The typed text must reach the second name only.
  EXPECT_EQ(typed.app.ws.EscrowOther1Name, "");
}

TEST(EscrowOther, HintRow) {
  const struct {
    // Number of ENTERs before the hint is read. A pass has 10 steps: two each for flood insurance
    // and interest, then a name and two amounts for each other cost.
    int keys;
    std::string hint;
  } cases[] = {
      {0, "     Enter amount of Yearly Flood Insurance      "},
      {1, "     Enter amount of Yearly Flood Insurance      "},
      {2, " Interest -  Monthly $ 450.00  Daily $  15.00    "},
      {4, "    Enter Name of Cost; 20 Characters Max        "},
      {5, "            Enter amount of other cost           "},
      {7, "    Enter Name of Cost; 20 Characters Max        "},
      {10, std::string(49, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    test::Session s(std::string(c.keys, '\r'));
    // The daily figure in the hint is the monthly one over 30 days: 450 / 30 = 15.
    s.app.ws.PaymentInterest = 450;
    EXPECT_FALSE(s.Run(ShowOtherEscrow));
    EXPECT_EQ(s.con.Text(15, 16, 49), c.hint);
    EXPECT_TRUE(IsNormal(s.con.At(15, 16)));
  }
  // The name prompt shows the first 21 characters of the current name.
  test::Session name(std::string(4, '\r'));
  name.app.ws.EscrowOther1Name = kTwentyFive;
  EXPECT_FALSE(name.Run(ShowOtherEscrow));
  EXPECT_EQ(name.con.Text(17, 16, 49), "cost name, Current entry is " + kTwentyFive.substr(0, 21));
  EXPECT_EQ(name.con.Screen().Col(), 16);
}

// ---- Yearly, monthly and months ------------------------------------------

TEST(EscrowMonths, BuyerInsurance) {
  // Skips the seller's yearly cell, enters 1200 for the buyer, skips the seller's months, enters 3
  // for the buyer and presses EXIT. The monthly row takes no key.
  test::Session s("\r1200\r\r3\r\r");
  W& ws = s.app.ws;
  ASSERT_TRUE(s.Run(ShowInsuranceEscrow));
  EXPECT_EQ(ws.MonthlyInsurance, 100);
  // 1200 / 12 = 100 a month, for 3 months.
  EXPECT_EQ(ws.BuyerHazardEscrow, 300);
  EXPECT_EQ(ws.SellerHazardEscrow, 0);

  // The monthly payment then carries the monthly insurance.
  s.con.Type(SkipPass(32) + "\r");
  // Runs in the same session, so the worksheet carries the monthly insurance from one screen to
  // the other.
  ASSERT_TRUE(s.Run(ShowMonthlyAssessments));
  EXPECT_EQ(ws.TotalMonthlyPayment, 100);
}

TEST(EscrowMonths, SellerTaxesWorkedOutNotKept) {
  // The seller gets 2400 a year and 4 months, the buyer's cells are skipped, and the screen is
  // left standing at its buttons.
  test::Session s("2400\r\r4\r\r");
  W& ws = s.app.ws;
  ws.MonthlyTaxes = 55;  // the buyer's, from nothing yearly
  EXPECT_FALSE(s.Run(ShowTaxes));
  EXPECT_EQ(Cell11(s, 9, 36), "     200.00");
  EXPECT_EQ(Cell11(s, 10, 36), "          4");
  // 2400 / 12 * 4. Only the buyer's monthly amount has a field in the worksheet; the seller's 200
  // is worked out for the cell and the escrow.
  EXPECT_EQ(ws.SellerTaxEscrow, 800);
  // The 55 is replaced because the field is worked out again from the buyer's yearly taxes, which
  // are 0.
  EXPECT_EQ(ws.MonthlyTaxes, 0);
  EXPECT_EQ(ws.BuyerTaxEscrow, 0);
}

TEST(EscrowMonths, OpeningTheTaxesScreenSetsMonthlyTaxes) {
  // ESC at the buttons leaves as EXIT does, and 3000 / 12 = 250 has been stored by then.
  test::Session s(SkipPass(18) + keys::kEsc);
  s.app.ws.BuyerYearlyTaxes = 3000;
  ASSERT_TRUE(s.Run(ShowTaxes));
  EXPECT_EQ(s.app.ws.MonthlyTaxes, 250);

  // Already at opening, before any cell is answered.
  test::Session opened;
  opened.app.ws.BuyerYearlyTaxes = 3000;
  // Opening the screen is enough to write to the worksheet, so MonthlyTaxes can change without any
  // key.
  EXPECT_FALSE(opened.Run(ShowTaxes));
  EXPECT_EQ(opened.app.ws.MonthlyTaxes, 250);
  EXPECT_EQ(Cell11(opened, 9, 50), "     250.00");
}

TEST(EscrowMonths, MonthlyRowFollowsTheYearlyCell) {
  // Stopped at the seller's months: both monthly cells are up to date.
  test::Session s("600\r2400\r");
  // Overwritten by the typed 2400, so a monthly amount of 100 would be a stale one.
  s.app.ws.BuyerYearlyInsurance = 1200;
  EXPECT_FALSE(s.Run(ShowInsuranceEscrow));
  EXPECT_EQ(Cell11(s, 9, 36), "      50.00");
  // 2400 / 12; the seller's 600 / 12 = 50 stands beside it.
  EXPECT_EQ(Cell11(s, 9, 50), "     200.00");
  EXPECT_EQ(s.app.ws.MonthlyInsurance, 200);
}

TEST(EscrowMonths, InsuranceEscrowScreen) {
  test::Session s(SkipPass(20));
  W& ws = s.app.ws;
  // 1000 / 12 does not come out even: the cell shows 83.33, but the subtotal is 166.67 and not
  // twice 83.33, as the unrounded amount is multiplied.
  ws.SellerYearlyInsurance = 1000;
  ws.SellerInsuranceMonths = 2;
  ws.BuyerYearlyInsurance = 1200;
  ws.BuyerInsuranceMonths = 3;
  EXPECT_FALSE(s.Run(ShowInsuranceEscrow));
  EXPECT_EQ(Rows(s, 4, 18), R"(
                                INSURANCE ESCROW

                                     SELLER         BUYER
               YEARLY INSURANCE        1000.00       1200.00
               MONTHLY INSURANCE         83.33        100.00
               MONTHS ESCROWED               2             3



                                   -----------   -----------
                SUBTOTAL                166.67        300.00
                 TAB , right → or left ←  arrow keys = select
                             ←EXIT→          ←EDIT→

)");
  EXPECT_TRUE(IsPanel(s.con.At(5, 24)) && IsNormal(s.con.At(9, 36)));
  EXPECT_TRUE(IsShadow(s.con.At(18, 14)) && IsShadow(s.con.At(10, 69)));
  // Row 17 holds the buttons, with EXIT selected after the pass.
  EXPECT_TRUE(IsNormal(s.con.At(17, 30)) && IsPanel(s.con.At(17, 46)));
  // The expected value is divided and multiplied in double and rounded to float once.
  EXPECT_FLOAT_EQ(ws.SellerHazardEscrow, static_cast<float>(1000.0 / 12 * 2));
}

}  // namespace
}  // namespace mv
