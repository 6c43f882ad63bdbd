// The entry prompts of the worksheet items that are edited in place: a
// prompt on row 23, the key help on row 25, a field at the value's own place
// and the stored value written back there.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "shell/picture.h"
#include "state/app.h"

namespace mv {

// A row 23 prompt: the picture filled with the values, in the status pair,
// the cursor hidden.
void PutPrompt(Ui ui, std::string_view picture, std::initializer_list<PicValue> values);

// In the new-worksheet walk each prompt is a step of its own: checks that the
// answers so far pass the calculations and begins the next step. Outside
// the walk a whole worksheet choice is one step, and this does nothing.
void BeginPromptStep(App& app);
// The same wherever it is called: each edit of the FHA screen is a step,
// so that what the choice which opened the screen did (a new sale price)
// stays when an edit fails.
void BeginEditStep(App& app);

// Whether an amount typed where a negative means nothing may stand (ENTER
// alone always may); when not, row 24 says so for two seconds and the
// caller keeps the old value.
bool AcceptNotNegative(App& app, float typed);

// The fee-financed answer as stored: "Y" or "N" when its first non-blank
// letter is one of them in either case ("yes", "No"), else as typed.
std::string FeeFinancedAnswer(const std::string& typed);

// A line typed straight into a code text at its place on the worksheet.
std::string ReadCode(Ui ui, int row, int col);

void EnterBuyerName(App& app);        // item 1
void EnterSellerName(App& app);       // item 2
void EnterPropertyAddress(App& app);  // item 3
// Item 4: the code typed over its place, an empty answer keeping it; the
// loan marks follow it, and a conventional loan has no FHA down payment.
void EnterLoanType(App& app);
void EnterSalesPrice(App& app);    // item 5, with both brokerage amounts
void EnterDownPayment(App& app);   // item 6 (the additional down payment for FHA)
void EnterLoanAmount(App& app);    // item 7
void EnterInterestRate(App& app);  // item 8
void EnterTerm(App& app);          // item 8
void EnterRateAndTerm(App& app);   // item 8: both, then the payment
// Item 9: the code typed over its place, an empty answer keeping it, stored
// as FeeFinancedAnswer gives it.
void EnterFeeFinanced(App& app);
// The FHA mortgage insurance percent, typed beside item 9; keyHelp: the key
// help on row 25 first.
void EnterFinancedFeePct(App& app, bool keyHelp);
void EnterBrokeragePct(App& app);  // item 10
void EnterSurvey(App& app);        // item 12
void EnterPointsPct(App& app);     // item 13
void EnterMipEscrow(App& app);     // item 16
void EnterTransferFee(App& app);   // item 21
void EnterOther1(App& app);        // item 23
void EnterOther2(App& app);        // item 24
void EnterCreditReport(App& app);  // item 25
void EnterAppraisal(App& app);     // item 28
void EnterWarranty(App& app);      // item 29

// Items 4 and 9 as the new-worksheet walk asks them: a prompt of their own,
// no key help, and the answer replaces the code even when it is empty; a
// loan type that is empty or above 3 becomes 1.
void EnterNewLoanType(App& app);
void EnterNewFeeFinanced(App& app);

}  // namespace mv
