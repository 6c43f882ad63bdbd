// The money formulas that more than one part of the program uses, each
// written once: the level payment and a month's interest, the FHA-allowable
// costs of a side, the loan's payment and the total monthly payment, the
// seller's net proceeds, the monthly MIP, the percent-of rule and the $50 rounding. Each is
// evaluated left to right in double and stored as a float where the result is one.
#pragma once

#include "state/record.h"

namespace mv {

// (1 - (1 + rate / 1200)^(-12 years)) * 1200: what the loan is divided by
// for the level payment of each $1 of rate.
double AnnuityDivisor(float ratePct, float years);
// amount / AnnuityDivisor * rate. A rate too small to change
// 1 + rate / 1200 is a division by zero; a result a float cannot hold is an
// overflow.
float LevelPayment(float amount, float ratePct, float years);
// amount * rate / 1200: the interest of the first month.
float MonthInterest(float amount, float ratePct);

// pct x base / 100. The base may be a sum not stored, such as the loan
// without a financed fee.
float PercentOf(double pct, double base);

enum class Side { Seller, Buyer };
// The nine FHA-allowable cost items of one side (survey, origination,
// title, credit report, recording fee, note stamps, appraisal, attorney,
// intangible tax), added left to right. Never stored: it stays in double
// inside the formulas that use it, or one of them would differ from another
// in the last cent.
double FhaAllowableCosts(const Worksheet& ws, Side side);

// Whether there is a loan to pay: loan, rate and term all above 0.
bool HasLoan(const Worksheet& ws);

// PrincipalInterest, PaymentInterest and PaymentPrincipal of the loan.
// False, and nothing changes, without a loan to pay (HasLoan).
bool ComputeLoanPayment(Worksheet& ws);
// PaymentInterest and PaymentPrincipal: the first month's parts of whatever
// payment PrincipalInterest holds.
void ComputePaymentParts(Worksheet& ws);
// PrincipalInterest, taxes, insurance, half the buyer's MIP escrow and the
// three monthly fees.
float TotalMonthlyPayment(const Worksheet& ws);

// The seller's credits less the seller's total cost, plus the sales price.
float SellerNetProceeds(const Worksheet& ws);

// One month of FHA mortgage insurance on the loan without the financed
// fee, before any rounding.
double MonthlyMipOf(const Worksheet& ws);

// Cut to whole dollars and down to a multiple of $50, through the two
// rounding functions in hundreds, each step stored.
float RoundDownTo50(double amount);

}  // namespace mv
