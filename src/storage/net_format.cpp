/*
 * Turns a worksheet into the text of a net sheet file and back. One table lists the items in file
 * order, each with its kind, line, place and a function that finds its worksheet member; writer
 * and reader both walk it, so they agree on the order. The writer collects the text in a growing
 * buffer, with commas inside a line and CR LF after it. The reader takes one item after another
 * into a copy of the worksheet, which replaces the caller's only once the whole file is accepted;
 * a malformed file ends in an IoFailure.
 */
#include "storage/net_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "shell/console.h"
#include "shell/failure.h"
#include "shell/number.h"

namespace mv {

namespace {

using Kind = NetItem::Kind;

// One entry of the table below, before its line and place are filled in.
struct Slot {
  Kind kind;
  const char* name;
  // Set for a Number only, as text is for a Text; an Unused slot has neither, so kind must be
  // looked at before either is called.
  float* (*number)(Worksheet&);
  std::string* (*text)(Worksheet&);
};

// The member's own name becomes the item's name as well, so renaming a Worksheet member renames
// the item too.
#define N(field)                                                         \
  Slot {                                                                 \
    Kind::Number, #field, [](Worksheet& w) { return &w.field; }, nullptr \
  }
#define T(field)                                                       \
  Slot {                                                               \
    Kind::Text, #field, nullptr, [](Worksheet& w) { return &w.field; } \
  }
// Reserved items count from 1 in their names and from 0 in the array: RT(1) is "ReservedText1" and
// reaches ReservedText[0].
#define RT(i)                                                                                   \
  Slot {                                                                                        \
    Kind::Text, "ReservedText" #i, nullptr, [](Worksheet& w) { return &w.ReservedText[i - 1]; } \
  }
#define RA(i)                                                                                 \
  Slot {                                                                                      \
    Kind::Number, "ReservedAmount" #i, [](Worksheet& w) { return &w.ReservedAmount[i - 1]; }, \
        nullptr                                                                               \
  }
#define UNUSED                                       \
  Slot {                                             \
    Kind::Unused, "(always empty)", nullptr, nullptr \
  }

// Items on each line of the file. Table() cuts kSlots into lines by these counts and the writer
// ends a line by them, so they must add up to the number of slots (199) and change together with
// the groups below.
constexpr std::array<int, kNetLineCount> kLineLengths = {11, 11, 9, 9,  9,  9,  10, 11, 13,
                                                         11, 7,  7, 10, 18, 18, 18, 18};

// clang-format off
const Slot kSlots[] = {
    // 1
    N(BuyerCredits), N(SellerWarranty), N(SellerRecording), N(SellerCreditReport),
    N(SellerMortgageIns), N(SellerOther2), N(SellerTaxEscrow), N(SellerOtherEscrow),
    N(SellerTransferFee), N(SellerHazardEscrow), N(SellerTitleInsurance),
    // 2
    N(SellerAppraisal), N(SellerOther1), N(SellerInspections), N(SellerMipEscrow),
    N(SellerLoanPayoff), N(SellerOrigination), N(SellerPoints), N(SellerSurvey), N(SellerLegal),
    N(SellerBrokerage), N(BuyerWarranty),
    // 3
    N(BuyerRecording), N(BuyerCreditReport), N(BuyerMortgageIns), N(BuyerOther2),
    N(BuyerTaxEscrow), N(BuyerOtherEscrow), N(BuyerTransferFee), N(BuyerHazardEscrow),
    N(BuyerTitleInsurance),
    // 4
    N(BuyerAppraisal), N(BuyerOther1), N(BuyerInspections), N(BuyerMipEscrow),
    N(BuyerLoanPayoff), N(BuyerOrigination), N(BuyerPoints), N(BuyerSurvey), N(BuyerLegal),
    // 5
    N(BuyerBrokerage), N(SellerTotalCost), N(BuyerTotalCost), N(SalesPrice), N(DownPayment),
    N(LoanAmount), N(SellerNetProceeds), N(BuyerCashAtClosing), N(AdditionalDownPayment),
    // 6
    N(FhaMinimumDownPayment), N(SellerBrokeragePct), N(BuyerBrokeragePct), N(SellerPointsPct),
    N(BuyerPointsPct), N(SellerOriginationPct), N(BuyerOriginationPct), N(SellerMortgageInsPct),
    N(BuyerMortgageInsPct),
    // 7
    N(FinancedFee), N(TermYears), T(SellerName), T(BuyerName), T(PropertyAddress), RT(1),
    T(Other1Name), T(FeeFinanced), T(Other2Name), T(LoanType),
    // 8
    N(InterestRate), N(FhaAppraisedValue), RA(2), N(FhaAcquisition), N(FhaMaximumMortgage),
    N(PrincipalInterest), N(EarnestMoney), N(FhaTotalMonthlyPayment), N(MonthlyInsurance),
    N(MonthlyTaxes), RA(1),
    // 9
    N(MonthlyMip), N(BuyerPocOther3), RT(2), RT(3), RT(4), RT(5), RT(6), RT(7), RT(8), RT(9),
    RT(10), RT(11), RT(12),
    // 10
    RT(13), RT(14), RT(15), RT(16), RT(17), RT(18), T(FhaMark), RT(19), RT(20), T(ConvMark),
    RT(21),
    // 11
    RT(22), RT(23), RT(24), RT(25), RT(26), RT(27), RT(28),
    // 12
    RT(29), RT(30), RT(31), RT(32), RT(33), UNUSED, RT(34),
    // 13
    RT(35), T(VaMark), T(TitlePayerMark), RT(36), N(SellerTitleMode), N(BuyerTitleMode),
    T(LegalOtherName), T(EscrowOther1Name), T(EscrowOther2Name), RT(37),
    // 14
    N(SellerRecordingFee), N(BuyerRecordingFee), N(SellerDeedStamps), N(BuyerDeedStamps),
    N(SellerNoteStamps), N(BuyerNoteStamps), N(SellerNotaryFee), N(BuyerNotaryFee),
    N(SellerPhotoFee), N(BuyerPhotoFee), N(SellerTaxService), N(BuyerTaxService),
    N(SellerAttorneyFee), N(BuyerAttorneyFee), N(SellerUnderwriting), N(BuyerUnderwriting),
    N(SellerTitleEndorsement), N(BuyerTitleEndorsement),
    // 15
    N(SellerIntangibleTax), N(BuyerIntangibleTax), N(SellerAssumptionFee), N(BuyerAssumptionFee),
    N(SellerLegalOther), N(BuyerLegalOther), N(SellerFirstMortgage), N(BuyerFirstMortgage),
    N(SellerSecondMortgage), N(BuyerSecondMortgage), N(SellerTermite), N(BuyerTermite),
    N(SellerWaterSeptic), N(BuyerWaterSeptic), N(SellerPropertyInspection),
    N(BuyerPropertyInspection), N(SellerOtherInspection), N(BuyerOtherInspection),
    // 16
    N(SellerFloodInsurance), N(BuyerFloodInsurance), N(SellerEscrowInterest),
    N(BuyerEscrowInterest), N(SellerEscrowOther1), N(BuyerEscrowOther1), N(SellerEscrowOther2),
    N(BuyerEscrowOther2), N(SellerYearlyTaxes), N(BuyerYearlyTaxes), RA(3), N(BuyerPocOther2),
    N(SellerTaxMonths), N(BuyerTaxMonths), N(SellerYearlyInsurance), N(BuyerYearlyInsurance),
    N(SellerInsuranceMonths), N(BuyerInsuranceMonths),
    // 17
    N(SellerCreditTaxes), N(TotalMonthlyPayment), N(SellerCreditInterest), N(SellerDocumentPrep),
    N(SellerCreditOther), N(BuyerDocumentPrep), N(SellerCredits), N(FinancedFeePct),
    N(AssociationFee), N(MaintenanceFee), N(OtherMonthlyFee), N(BuyerPocOther1),
    N(SellerDeedStampRate), N(BuyerDeedStampRate), N(SellerNoteStampRate), N(BuyerNoteStampRate),
    N(SellerIntangibleRate), N(BuyerIntangibleRate),
};
// clang-format on

#undef N
#undef T
#undef RT
#undef RA
#undef UNUSED

// Stops the build when a slot is added or dropped without the count. It cannot see two slots
// swapped, which would put the values of files already saved into the wrong members.
static_assert(std::size(kSlots) == kNetItemCount);

// Built on the first call and unchanged afterwards, so pointers and spans into it stay good while
// the program runs.
const std::vector<NetItem>& Table() {
  static const std::vector<NetItem> table = [] {
    std::vector<NetItem> items;
    std::size_t next = 0;
    for (int line = 1; line <= kNetLineCount; ++line)
      for (int place = 1; place <= kLineLengths[line - 1]; ++place, ++next) {
        const Slot& s = kSlots[next];
        items.push_back({s.kind, line, place, s.name, s.number, s.text});
      }
    return items;
  }();
  return table;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads items from the file one at a time.
class ItemReader {
 public:
  // Both views are kept, not copied: the file's text and its name must outlive the reader.
  ItemReader(std::string_view file, std::string_view name) : s_(file), name_(name) {}

  // The item being read, named in a failure.
  void At(const NetItem& item) { item_ = &item; }

  // A quoted text runs to the next quote mark, commas and line ends included, as the format has no
  // escape: "Smith, J" is one item. Between the closing mark and the separator only blanks may
  // stand.
  std::string ReadText() {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == '"') {
      const std::size_t close = s_.find('"', pos_ + 1);
      if (close == std::string_view::npos) Bad("has no closing quote mark");
      std::string text(s_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      SkipBlanks();
      EndItem();
      return text;
    }
    // Without quote marks the text ends at a comma or line end; leading blanks are already gone,
    // but trailing ones stay part of it.
    const std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) ++pos_;
    std::string text(s_.substr(start, pos_ - start));
    EndItem();
    return text;
  }

  // Checks the shape of the number by hand before from_chars converts it, so "inf" and "nan",
  // which from_chars would take, are refused.
  float ReadNumber() {
    SkipBlanks();
    if (pos_ >= s_.size()) Bad("is missing");
    const std::size_t start = pos_;
    if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
    const std::size_t mantissa = pos_;
    // Digits on both sides of the point are counted together: "5." and ".5" pass, while "." alone
    // or an empty item does not.
    std::size_t digits = SkipDigits();
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      digits += SkipDigits();
    }
    if (digits == 0) Bad("is not a number");
    if (pos_ < s_.size() && (s_[pos_] == 'E' || s_[pos_] == 'e')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (SkipDigits() == 0) Bad("is not a number");
    }
    // Noted before the trailing blanks are skipped, as from_chars has to stop exactly here for the
    // number to count as wholly read.
    const std::size_t end = pos_;
    SkipBlanks();
    EndItem("is not a number");

    // from_chars takes no "+" before the number.
    const char* first = s_.data() + (s_[start] == '+' ? mantissa : start);
    float value = 0;
    // The shape is right by now, but the size may not be: 1E99 gets this far and is refused
    // because a float cannot hold it.
    const auto [ptr, ec] = std::from_chars(first, s_.data() + end, value);
    if (ec != std::errc() || ptr != s_.data() + end || !std::isfinite(value))
      Bad("is a number too large to hold");
    return value;
  }

  // After the last item only line ends (and blanks, and a DOS end-of-file
  // mark) may follow.
  void Finish() {
    for (; pos_ < s_.size(); ++pos_) {
      const char c = s_[pos_];
      if (!IsBlank(c) && !IsLineEnd(c) && c != '\x1a') {
        // This failure belongs to no item, so Bad() must name the file alone.
        item_ = nullptr;
        Bad("has more after its last item");
      }
    }
  }

 private:
  // The failure, in the words the user reads: the file, where in it, what
  // is wrong, and that nothing was taken from it.
  [[noreturn]] void Bad(const std::string& why) const {
    std::string where(name_.empty() ? "The file" : name_);
    if (item_ != nullptr)
      where += " line " + std::to_string(item_->line) + ", item " + std::to_string(item_->place);
    throw IoFailure(where + " " + why + ": the file was not opened");
  }

  void SkipBlanks() {
    // Without this check a text item beyond the end of the file would be read as empty instead of
    // being reported.
    if (ended_) Bad("is missing");
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
  }
  std::size_t SkipDigits() {
    const std::size_t start = pos_;
    while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
    return pos_ - start;
  }
  // A comma or one line end (CR LF, LF or CR) ends an item; so does the
  // end of the file, after which no item can follow.
  void EndItem(const char* otherwise = "runs on past its end") {
    // Takes exactly one separator, and a comma and a line end count alike. CR LF goes as a pair;
    // otherwise its LF would end a second, empty item. For the same reason a blank line between
    // two lines is read as an item of its own.
    if (pos_ >= s_.size()) {
      ended_ = true;
      return;
    }
    const char c = s_[pos_];
    if (c == ',') {
      ++pos_;
    } else if (c == '\r') {
      ++pos_;
      if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
    } else if (c == '\n') {
      ++pos_;
    } else {
      Bad(otherwise);
    }
  }

  std::string_view s_;
  std::string_view name_;
  const NetItem* item_ = nullptr;
  std::size_t pos_ = 0;
  // Set when the end of the file, not a separator, closed the last item. A file that stops right
  // after a comma leaves it false, so one more text item may still be read there, as empty.
  bool ended_ = false;
};

}  // namespace

std::span<const NetItem> NetItems() {
  return Table();
}

// Tries seven digits, then eight, and keeps the first text that reads back to the same float.
// 16777216 shows why: seven digits give 16777220, a different float, while eight give it exactly.
std::string SavedNumberText(float value) {
  for (int digits = 7; digits < 9; ++digits) {
    std::string text = NumberText(value, digits);
    float back = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    if (ec == std::errc() && ptr == text.data() + text.size() && back == value) return text;
  }
  return NumberText(value, 9);  // nine digits tell every float from its neighbours
}

namespace {

// The file as it is written: room is made for each item before it goes in.
class FileText {
 public:
  // Room for an item of size characters, its comma and a line end.
  void Room(std::size_t size) {
    // The 3 are the comma, CR and LF. The Put functions check nothing, so whatever is put for an
    // item must fit in what was asked for here.
    if (static_cast<std::size_t>(end_ - at_) < size + 3) Grow(size + 3);
  }
  void Put(char c) { *at_++ = c; }
  void Put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // The text with each double-quote mark as an apostrophe.
  void PutQuoted(std::string_view text) {
    // One character replaces one, so the length that Room() was given still holds.
    at_ = std::replace_copy(text.begin(), text.end(), at_, '"', '\'');
  }
  std::string Take() {
    // Cuts off the unused rest of the buffer and gives the string away; at_ and end_ are stale
    // afterwards, so this must be the last call.
    text_.resize(static_cast<std::size_t>(at_ - text_.data()));
    return std::move(text_);
  }

 private:
  // Resizing may move the buffer, so the position is kept as an offset and both pointers are set
  // anew. Doubling keeps regrowth rare; the other bound serves a long item: with 4000 of 4096
  // bytes used and 10003 needed, the size becomes 14003, not 8192.
  void Grow(std::size_t size) {
    const auto done = static_cast<std::size_t>(at_ - text_.data());
    text_.resize(std::max(2 * text_.size(), done + size));
    at_ = text_.data() + done;
    end_ = text_.data() + text_.size();
  }
  // Must be declared before the two pointers, which are initialised from it. They point into this
  // very string, so a copied FileText would write into the original's buffer.
  std::string text_ = std::string(4096, '\0');
  char* at_ = text_.data();
  char* end_ = text_.data() + text_.size();
};

// A text as typing would have made it: the characters the line reader
// takes from the keyboard, up to as many as it takes. Control bytes (an
// escape sequence, a form feed or a line end in a name) are dropped, so none
// reaches a screen or a report.
std::string AsTyped(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Only kept characters count towards the limit; dropped bytes use up none of it.
    if (out.size() >= Console::kMaxLine) break;
    if (IsTypedCharacter(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

}  // namespace

std::string WriteNetSheet(const Worksheet& ws) {
  Worksheet& w = const_cast<Worksheet&>(ws);  // the accessors only read here
  FileText out;
  for (const NetItem& item : Table()) {
    switch (item.kind) {
      case Kind::Number: {
        // Most items of a worksheet are zero: no text to look up for them.
        const float v = *item.number(w);
        // Negative zero equals 0 too, so it is written as a plain 0.
        const std::string text = v == 0 ? std::string() : SavedNumberText(v);
        // The extra character is the 0 itself when text is empty.
        out.Room(text.size() + 1);
        if (item.place > 1) out.Put(',');
        if (v == 0)
          out.Put('0');
        else
          out.Put(text);
        break;
      }
      case Kind::Text: {
        const std::string& text = *item.text(w);
        out.Room(text.size() + 2);
        if (item.place > 1) out.Put(',');
        // The format has no escape for a double-quote mark: one inside a
        // text is written as an apostrophe, so the file stays readable.
        out.Put('"');
        out.PutQuoted(text);
        out.Put('"');
        break;
      }
      case Kind::Unused:
        out.Room(2);
        if (item.place > 1) out.Put(',');
        out.Put('"');
        out.Put('"');
        break;
    }
    // The last line gets its CR LF as well; Finish() accepts it when the file is read back.
    if (item.place == kLineLengths[item.line - 1]) {
      out.Put('\r');
      out.Put('\n');
    }
  }
  return out.Take();
}

void ReadNetSheet(std::string_view file, Worksheet& ws, std::string_view name) {
  // Starting from a copy keeps ws untouched when an item fails, and lets members the table does
  // not name keep their present values.
  Worksheet fresh = ws;
  ItemReader reader(file, name);
  for (const NetItem& item : Table()) {
    reader.At(item);
    switch (item.kind) {
      case Kind::Number:
        *item.number(fresh) = reader.ReadNumber();
        break;
      case Kind::Text:
        *item.text(fresh) = AsTyped(reader.ReadText());
        break;
      case Kind::Unused:
        // The text is thrown away, but it must be read to move on to the next item.
        reader.ReadText();
        break;
    }
  }
  // Comes before the hand-over, so a file with something after its last item changes nothing
  // either.
  reader.Finish();
  ws = std::move(fresh);
}

}  // namespace mv
