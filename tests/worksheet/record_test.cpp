/*
 * Gives a worksheet record non-empty text and non-zero amounts, clears it once, then checks which
 * fields end up blank or zero and which keep their contents. Since no checked field starts out
 * blank or zero, a field the clear skips fails its check.
 */
#include "state/record.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(ClearWorksheet, EmptiesTheWorksheetButKeepsTheOtherRowNames) {
  Worksheet ws;
  ws.BuyerName = "B";
  ws.SellerName = "S";
  ws.PropertyAddress = "A";
  ws.Other1Name = "O1";
  ws.Other2Name = "O2";
  ws.LoanType = "2";
  ws.FeeFinanced = "Y";
  ws.TitlePayerMark = "S";
  ws.ConvMark = ws.FhaMark = ws.VaMark = "X";
  ws.LegalOtherName = "COURIER";
  ws.EscrowOther1Name = "PMI";
  ws.EscrowOther2Name = "HOA";
  // Each slot holds its own number, so the comparison below also catches text that survives in the
  // wrong slot.
  for (int i = 0; i < 37; ++i) ws.ReservedText[i] = "R" + std::to_string(i + 1);
  ws.SalesPrice = 100000;
  ws.SellerDeedStampRate = 0.7f;
  ws.PaymentPrincipal = 44.24f;
  ws.PaymentInterest = 833.33f;
  ws.MonthlyTaxes = 200;
  ws.ReservedAmount = {1, 2, 3};
  ws.SellerTitleMode = 2;

  ClearWorksheet(ws);

  std::array<std::string, 37> reserved;
  // Numbers count from 1 and indexes from 0: R22 to R35 survive at indexes 21 to 34.
  for (int i = 22; i <= 35; ++i) reserved[i - 1] = "R" + std::to_string(i);
  // Index 35 stays empty, so R36 must be cleared although both its neighbours survive.
  reserved[36] = "R37";
  for (const std::string* text :
       {&ws.BuyerName, &ws.SellerName, &ws.PropertyAddress, &ws.Other1Name, &ws.Other2Name,
        &ws.LoanType, &ws.FeeFinanced, &ws.TitlePayerMark, &ws.ConvMark, &ws.FhaMark, &ws.VaMark}) {
    EXPECT_EQ(*text, "");
  }
  for (float amount : {ws.SalesPrice, ws.SellerDeedStampRate, ws.PaymentPrincipal,
                       ws.PaymentInterest, ws.MonthlyTaxes, ws.SellerTitleMode}) {
    EXPECT_EQ(amount, 0);
  }
  EXPECT_EQ(ws.ReservedAmount, (std::array<float, 3>{}));
  EXPECT_EQ(ws.ReservedText, reserved);
  // These three names outlive the clear, unlike Other1Name and Other2Name above.
  EXPECT_EQ(ws.LegalOtherName, "COURIER");
  EXPECT_EQ(ws.EscrowOther1Name, "PMI");
  EXPECT_EQ(ws.EscrowOther2Name, "HOA");
}

}  // namespace
}  // namespace mv
