/*
 * Marks, clears and tests the worksheet record. The emptiness test puts a copy through the same
 * clearing as a new worksheet, so whatever ClearWorksheet keeps is also what does not count as
 * content.
 */
#include "state/record.h"

#include <cctype>
#include <utility>

namespace mv {

std::string Upper(std::string_view text) {
  std::string out(text);
  // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool IsFhaLoan(const Worksheet& ws) {
  return Upper(ws.LoanType) == "2";
}

void SetLoanMarks(Worksheet& ws, const char* conv, const char* fha, const char* va) {
  ws.ConvMark = conv;
  ws.FhaMark = fha;
  ws.VaMark = va;
}

void MarkLoanType(Worksheet& ws) {
  const std::string type = Upper(ws.LoanType);
  if (type == "1") {
    SetLoanMarks(ws, "X", "", "");
  } else if (type == "2") {
    SetLoanMarks(ws, "", "X", "");
  } else if (type == "3") {
    SetLoanMarks(ws, "", "", "X");
  }
}

void ClearWorksheet(Worksheet& ws) {
  Worksheet fresh;
  fresh.LegalOtherName = std::move(ws.LegalOtherName);
  fresh.EscrowOther1Name = std::move(ws.EscrowOther1Name);
  fresh.EscrowOther2Name = std::move(ws.EscrowOther2Name);
  // Text i sits at index i - 1, so these are indexes 21 to 34; index 36 below is text 37, and text
  // 36 is emptied.
  for (int i = 22; i <= 35; ++i) fresh.ReservedText[i - 1] = std::move(ws.ReservedText[i - 1]);
  fresh.ReservedText[36] = std::move(ws.ReservedText[36]);
  ws = std::move(fresh);
}

bool IsEmptyWorksheet(const Worksheet& ws) {
  // The usual answer at once, without copies: a worksheet being worked on.
  if (ws.SalesPrice != 0 || ws.LoanAmount != 0 || !ws.BuyerName.empty() || !ws.SellerName.empty())
    return false;
  Worksheet plain = ws;
  // Type "1" is dropped only together with exactly its own mark; any other mix stays and counts as
  // content.
  if (plain.LoanType == "1" && plain.ConvMark == "X" && plain.FhaMark.empty() &&
      plain.VaMark.empty()) {
    plain.LoanType.clear();
    plain.ConvMark.clear();
  }
  if (plain.FeeFinanced == "N") plain.FeeFinanced.clear();
  if (plain.TitlePayerMark == "N/A") plain.TitlePayerMark.clear();
  Worksheet empty = plain;
  ClearWorksheet(empty);
  return plain == empty;
}

}  // namespace mv
