#include "reports/printer.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>

#include "shell/number.h"
#include "shell/screen.h"

namespace mv {
namespace {

// A, B and C are the same for the Epson and IBM printers.
constexpr std::string_view kEpsonSetUp =
    "\x12\r\n"
    "\x1b"
    "0\r\n";
// A mend: the set-up once sent the characters [ and K after the reset, and
// they printed at the top left of every page it began.
constexpr std::string_view kLaserSetUp =
    "\x1b"
    "E\x1b(s12H\x1b&l8D\r\n";
// After the buyer's signatures: the same pitch and spacing without the
// reset, which would eject the page on a LaserJet.
constexpr std::string_view kLaserAfterSignatures = "\x1b(s12H\x1b&l8D\r\n";
constexpr std::string_view kLaserFhaSetUp =
    "\x1b"
    "E\x1b[\x1b&l8D\x1b(s10H";

struct SequenceRow {
  std::string_view epson;  // types 0 and 1
  std::string_view laser;  // type 2
};

constexpr SequenceRow kSequences[] = {
    {kEpsonSetUp, kLaserSetUp},               // A
    {kEpsonSetUp, kLaserFhaSetUp},            // B
    {kEpsonSetUp, ""},                        // C
    {"\x1b\x0f\r\n", "\x1b(s16.66H"},         // D
    {"\x1b\x0f\r\n", "\x1b(s16.66H\r\n"},     // D, FHA page 2
    {"\x1b\r\n", "\x1b\r\n"},                 // E
    {"\x1b\n", "\x1b\n"},                     // F
    {"\x1b\x0f", "\x1b(s10H\r\n"},            // G
    {"\x1b\x0f\r\n", kLaserAfterSignatures},  // H
    {"\x0c\r\n", "\x0c\r\n"},                 // P
};

constexpr std::string_view kPageEnd = "\x0c\r\n";

// A letterhead line is kept to one printed line.
constexpr std::size_t kLetterheadWidth = 80;
// The middle of the reports' body (columns 15 to 74), from 0.
constexpr std::size_t kBodyMiddle = 44;

// A text without its control bytes and its blanks at either end.
std::string Tidied(std::string_view text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32 && c != 127) out += c;
  const std::size_t b = out.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return out.substr(b, out.find_last_not_of(' ') - b + 1);
}

std::string LettersAndDigits(std::string_view text) {
  std::string out;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128)
      out += c;
  return out;
}

// The user's name from the password file: its full name, else the login.
std::string UserName() {
  const passwd* pw = ::getpwuid(::getuid());
  if (pw == nullptr) return {};
  std::string full = pw->pw_gecos != nullptr ? pw->pw_gecos : "";
  full = Tidied(full.substr(0, full.find(',')));
  return full.empty() ? std::string(pw->pw_name) : full;
}

}  // namespace

ReportHeading HeadingOf(const Settings& settings, const std::string& sheetFile) {
  ReportHeading h;
  for (const std::string& line : settings.OfficeLines) {
    // The printer gets the report's code page.
    std::string printed = Tidied(Utf8ToCp437(line));
    if (printed.size() > kLetterheadWidth) printed.resize(kLetterheadWidth);
    if (!printed.empty()) h.letterhead.push_back(printed);
  }
  h.office = Tidied(settings.OfficeLines[0]);
  h.sheetFile = sheetFile;
  return h;
}

std::string ReportTitleName(std::string_view kind) {
  if (kind == "seller") return "Seller's estimate";
  if (kind == "buyer") return "Buyer's estimate";
  if (kind == "fha") return "FHA worksheet";
  if (kind == "schedule") return "Amortization schedule";
  if (kind == "compare") return "Comparison";
  return "Report";
}

ReportAbout AboutReport(std::string_view kind, const Worksheet& ws, const ReportHeading& heading) {
  ReportAbout about;
  // The file's own name, as --print takes it: a name typed with a folder
  // keeps its reports where the destination puts them.
  about.name = heading.sheetFile.substr(heading.sheetFile.rfind('/') + 1);
  if (about.name == "." || about.name == "..") about.name.clear();
  for (const std::string* name : {&ws.BuyerName, &ws.SellerName})
    if (about.name.empty()) about.name = LettersAndDigits(*name);
  if (about.name.empty()) about.name = "worksheet";
  const std::string shown = Tidied(kind == "seller" ? ws.SellerName : ws.BuyerName);
  const std::string address = Tidied(ws.PropertyAddress);
  const std::string what = shown + (!shown.empty() && !address.empty() ? ", " : "") + address;
  about.title = ReportTitleName(kind) + (what.empty() ? "" : " \xe2\x80\x94 " + Cp437ToUtf8(what));
  about.author = !heading.office.empty() ? heading.office : UserName();
  return about;
}

std::string_view SequenceBytes(Sequence sequence, int printerType) {
  if (sequence == Sequence::PageEnd) return kPageEnd;
  const SequenceRow& row = kSequences[static_cast<int>(sequence)];
  switch (printerType) {
    case kEpsonLq2500:
    case kIbmProprinter:
      return row.epson;
    case kLaserJet:
      return row.laser;
    default:
      return {};
  }
}

PrinterChannel::~PrinterChannel() {
  if (open_) port_.Abandon();
}

void PrinterChannel::Open() {
  port_.Describe("report", type_);
  open_ = true;
  column_ = 0;
}

void PrinterChannel::Kind(std::string_view kind, const Worksheet& ws) {
  port_.Describe(kind, type_);
  port_.About(AboutReport(kind, ws, heading_));
}

void PrinterChannel::Letterhead() {
  for (const std::string& line : heading_.letterhead) {
    const std::size_t half = (line.size() + 1) / 2;
    Text(std::string(half < kBodyMiddle ? kBodyMiddle - half : 0, ' ') + line);
    LineEnd();
  }
}

void PrinterChannel::Close() {
  if (!open_) return;
  // Cleared first, so that the destructor does not abandon the port again when closing throws.
  open_ = false;
  try {
    port_.Close();
  } catch (...) {
    port_.Abandon();
    throw;
  }
}

void PrinterChannel::Text(std::string_view bytes) {
  if (bytes.empty()) return;
  open_ = true;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32)
      ++column_;
    else if (b == '\r')
      column_ = 0;
  }
  port_.Write(bytes);
}

void PrinterChannel::Tab(int column) {
  // Tab(25) at count 10 sends 14 blanks; at count 30 it sends a line end, then 24.
  if (column_ > column - 1) LineEnd();
  if (column_ < column - 1) Text(std::string(static_cast<std::size_t>(column - 1 - column_), ' '));
}

void PrinterChannel::Number(std::string_view picture, std::initializer_list<PicValue> values) {
  // A figure too wide for its picture keeps to the picture's width, so that
  // what follows on the line stays where it belongs.
  Text(FormatPictureIn(picture, values, static_cast<int>(picture.size())));
}

void PrinterChannel::Plain(float value) {
  Text((value < 0 ? "" : " ") + NumberText(value) + " ");
}

int ReadyFromStatus(std::uint8_t status) {
  // 0x70 becomes 28672 and divides to 1, 0x90 becomes -28672 and divides to -1, but 0x91 becomes
  // -28416 and truncates to 0.
  const auto word = static_cast<std::int16_t>(static_cast<std::uint16_t>(status << 8));
  return word / 28672 != 0 ? 1 : 0;
}

int PrinterReady(PrinterPort* printer, int /*port*/) {
  if (printer == nullptr) return 0;
  return ReadyFromStatus(printer->Status());
}

}  // namespace mv
