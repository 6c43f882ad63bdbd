#include "storage/net_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "net_reader_check.h"
#include "shell/failure.h"
#include "shell/number.h"
#include "support/test_console.h"

namespace mv {
namespace {

std::vector<std::string> Split(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + sep.size())
    out.push_back(s.substr(start, at - start));
  out.push_back(s.substr(start));
  return out;
}

// Every field of the file set to a value of its own: numbers that a float
// and the number text both hold exactly, texts named after their item.
Worksheet Distinct() {
  Worksheet ws;
  int i = 0;
  for (const NetItem& item : NetItems()) {
    ++i;
    if (item.kind == NetItem::Kind::Number) *item.number(ws) = i * 10.25f - 700;
    if (item.kind == NetItem::Kind::Text) *item.text(ws) = "T" + std::to_string(i);
  }
  return ws;
}

TEST(NumberText, Examples) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0f, "0"},
      {0.5f, ".5"},
      {-12.5f, "-12.5"},
      {1500, "1500"},
      {0.0001f, ".0001"},
      {0.0000001f, ".0000001"},
      {0.00000012f, "1.2E-07"},
      {1234567, "1234567"},
      {1e7f, "1E+07"},
      {12345678, "1.234568E+07"},
      {250000.55f, "250000.5"},
      {123456.78f, "123456.8"},
      {0.375f, ".375"},
      {9999999.5f, "1E+07"},    // the carry runs through every digit
      {1234567.5f, "1234568"},  // an eighth digit of exactly 5 goes up
      {1999999.5f, "2000000"},
      {-0.00000012f, "-1.2E-07"},
      {3.4028235e38f, "3.402823E+38"},
      {1.4e-45f, "1.401298E-45"},  // the smallest float, exact digits
      {15000.03f, "15000.03"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  EXPECT_THROW(NumberText(std::numeric_limits<float>::infinity()), RunTimeFailure);
  EXPECT_THROW(NumberText(std::numeric_limits<float>::quiet_NaN()), RunTimeFailure);
}

// The file keeps 7 digits where they read back as the same float, and takes
// 8 or 9 where they would not, in the same forms.
TEST(NumberText, SavedNumbersTakeTheDigitsTheyNeed) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1500, "1500"},
      {0.5f, ".5"},
      {0.1f, ".1"},
      {15000.03f, "15000.03"},
      {-12.5f, "-12.5"},
      {1e7f, "1E+07"},
      {142350.25f, "142350.25"},  // a loan balance: 7 digits would make it 142350.3
      {160662.25f, "160662.25"},
      {123456.78f, "123456.78"},
      {250000.55f, "250000.55"},
      {-1234567.5f, "-1234567.5"},
      {12345678, "1.2345678E+07"},
      {115527.086f, "115527.086"},  // 8 digits would read back as its neighbour
      {10.8580885f, "10.8580885"},
      {1.4e-45f, "1.401298E-45"},
  };
  for (const auto& c : cases) EXPECT_EQ(SavedNumberText(c.value), c.text) << c.value;
}

std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Whatever floats a worksheet holds, the file it is saved as reopens with
// the same bits in every number (zero has no sign in the file).
TEST(NetFile, EveryFloatReopensBitForBit) {
  std::mt19937 random(20260522);
  std::uniform_int_distribution<std::uint32_t> anyBits;
  std::uniform_int_distribution<int> cents(-100000000, 100000000);
  for (int round = 0; round < 200; ++round) {
    Worksheet saved;
    for (const NetItem& item : NetItems()) {
      if (item.kind != NetItem::Kind::Number) continue;
      float value;
      do {
        // Every other number an amount of dollars and cents, the rest any float.
        value = round % 2 ? std::bit_cast<float>(anyBits(random)) : cents(random) / 100.0f;
      } while (!std::isfinite(value));
      *item.number(saved) = value;
    }
    Worksheet opened;
    ReadNetSheet(WriteNetSheet(saved), opened);
    for (const NetItem& item : NetItems()) {
      if (item.kind != NetItem::Kind::Number) continue;
      const float was = *item.number(saved), is = *item.number(opened);
      ASSERT_EQ(Bits(is), was == 0 ? 0u : Bits(was)) << item.name << " " << was;
    }
  }
}

TEST(NetFile, LayoutOfAWrittenFile) {
  Worksheet ws;
  ws.TermYears = 30;
  ws.SellerName = "SMITH";
  const std::string file = WriteNetSheet(ws);
  ASSERT_EQ(file.substr(file.size() - 2), "\r\n");
  const std::vector<std::string> lines = Split(file.substr(0, file.size() - 2), "\r\n");
  ASSERT_EQ(lines.size(), 17u);
  const std::size_t counts[] = {11, 11, 9, 9, 9, 9, 10, 11, 13, 11, 7, 7, 10, 18, 18, 18, 18};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(Split(lines[i], ",").size(), counts[i]) << i + 1;
  EXPECT_EQ(lines[0], "0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(lines[6], "0,30,\"SMITH\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"");
  EXPECT_EQ(lines[11], "\"\",\"\",\"\",\"\",\"\",\"\",\"\"");
  EXPECT_EQ(lines[12], "\"\",\"\",\"\",\"\",0,0,\"\",\"\",\"\",\"\"");
  EXPECT_EQ(file.find('\n'), file.find("\r\n") + 1);  // no LF without its CR

  // Line 12's sixth text is written empty whatever the record holds, and
  // the fields either side of it are where the table puts them.
  Worksheet full = Distinct();
  const std::vector<std::string> fullLines = Split(WriteNetSheet(full), "\r\n");
  EXPECT_EQ(Split(fullLines[11], ",")[5], "\"\"");
  EXPECT_EQ(fullLines[11].substr(0, 6), "\"T111\"");  // ReservedText29
  EXPECT_EQ(full.ReservedText[28], "T111");
  EXPECT_EQ(Split(fullLines[4], ",")[3], NumberText(full.SalesPrice));
  EXPECT_EQ(full.SalesPrice, 44 * 10.25f - 700);
}

TEST(NetFile, SaveThenOpenRestoresEveryField) {
  const Worksheet saved = Distinct();
  Worksheet opened;
  opened.PaymentPrincipal = 12;  // not in the file: kept
  ReadNetSheet(WriteNetSheet(saved), opened);
  int number = 0, text = 0;
  for (const NetItem& item : NetItems()) {
    Worksheet& s = const_cast<Worksheet&>(saved);
    if (item.kind == NetItem::Kind::Number) {
      EXPECT_EQ(*item.number(opened), *item.number(s)) << item.name;
      ++number;
    } else if (item.kind == NetItem::Kind::Text) {
      EXPECT_EQ(*item.text(opened), *item.text(s)) << item.name;
      ++text;
    }
  }
  EXPECT_EQ(number + text + 1, kNetItemCount);
  EXPECT_EQ(opened.PaymentPrincipal, 12);

  // Numbers that 7 digits would change come back as they were.
  Worksheet big;
  big.SalesPrice = 250000.55f;
  big.BuyerCredits = 0.00000012f;
  big.MonthlyMip = 12345678;
  big.LoanAmount = 142350.25f;
  big.SellerNetProceeds = 160662.25f;
  ReadNetSheet(WriteNetSheet(big), opened);
  EXPECT_EQ(opened.SalesPrice, 250000.55f);
  EXPECT_EQ(opened.BuyerCredits, 1.2e-7f);
  EXPECT_EQ(opened.MonthlyMip, 12345678.0f);
  EXPECT_EQ(opened.LoanAmount, 142350.25f);
  EXPECT_EQ(opened.SellerNetProceeds, 160662.25f);
}

TEST(NetFile, TextsKeepCommasAndCodePageBytes) {
  Worksheet ws;
  ws.BuyerName = "SMITH, JOHN";
  ws.SellerName = "REN\x82 CAF\x90";  // é and É as the screen holds them
  ws.PropertyAddress = " 12 OAK ST ";
  Worksheet back;
  ReadNetSheet(WriteNetSheet(ws), back);
  EXPECT_EQ(back.BuyerName, "SMITH, JOHN");
  EXPECT_EQ(back.SellerName, "REN\x82 CAF\x90");
  EXPECT_EQ(back.PropertyAddress, " 12 OAK ST ");
}

// A text read from a file is what typing the same characters gives: its
// control bytes dropped (an escape sequence, a form feed or a line feed in a
// name would reach the printer or the screen), cut to 255 characters.
TEST(NetFile, TextsAreReadAsTypingLeavesThem) {
  const std::string typed[] = {
      "JOHN\x1b(s" + std::string(400, '9') + "H SMITH",
      "LINE\nFEED\fFORM\x01\x1a\x1f\tTAB",
      "REN\x82 \xff\xfe",
      std::string(100000, 'N'),
  };
  for (const std::string& text : typed) {
    Worksheet ws = Distinct();
    ws.BuyerName = text;
    ws.ReservedText[36] = text;
    Worksheet back;
    ReadNetSheet(WriteNetSheet(ws), back);
    TestConsole con(text + "\r");
    const std::string asTyped = con.ReadLine();
    EXPECT_EQ(back.BuyerName, asTyped);
    EXPECT_EQ(back.ReservedText[36], asTyped);
    EXPECT_EQ(back.SellerName, ws.SellerName);
    EXPECT_LE(back.BuyerName.size(), 255u);
    for (char c : back.BuyerName) EXPECT_GE(static_cast<unsigned char>(c), 32);
  }
  Worksheet back;
  ReadNetSheet(WriteNetSheet([] {
                 Worksheet ws;
                 ws.BuyerName =
                     "A\x1b"
                     "EB\x7f";
                 return ws;
               }()),
               back);
  EXPECT_EQ(back.BuyerName, "AEB");  // DEL, which typing takes as Backspace, is dropped
}

// A double-quote mark is written as an apostrophe: the file keeps every
// item in place, and a file without one is unchanged.
TEST(NetFile, DoubleQuoteInATextIsWrittenAsAnApostrophe) {
  Worksheet ws = Distinct();
  ws.BuyerName = "THE \"OAKS\"";
  ws.Other1Name = "\"";
  const std::string file = WriteNetSheet(ws);
  EXPECT_NE(file.find("\"THE 'OAKS'\""), std::string::npos);
  Worksheet back;
  ReadNetSheet(file, back);
  EXPECT_EQ(back.BuyerName, "THE 'OAKS'");
  EXPECT_EQ(back.Other1Name, "'");
  EXPECT_EQ(back.Other2Name, ws.Other2Name);
  EXPECT_EQ(back.BuyerIntangibleRate, ws.BuyerIntangibleRate);  // the last item
}

TEST(NetFile, ReaderTakesWhatTheFormatAllows) {
  Worksheet ws = Distinct();
  const std::string file = WriteNetSheet(ws);
  std::string lf, oneLine, blanks;
  for (char c : file)
    if (c != '\r') lf += c;
  for (char c : lf) oneLine += c == '\n' ? ',' : c;
  oneLine.pop_back();  // items end at the end of the file too
  for (char c : file) blanks += c == ',' ? std::string(",  \t") : std::string(1, c);
  for (const std::string& variant : {lf, oneLine, blanks, file + "\r\n\x1a"}) {
    Worksheet back;
    ReadNetSheet(variant, back);
    EXPECT_EQ(WriteNetSheet(back), file);
  }

  // Hand-edited items: unquoted texts stop at a comma, numbers in any
  // form the reader takes, the unused text's content discarded.
  std::vector<std::string> items(kNetItemCount, "0");
  for (const NetItem& item : NetItems())
    if (item.kind != NetItem::Kind::Number) items[&item - NetItems().data()] = "\"\"";
  items[2] = "+1.5e2";         // SellerRecording
  items[3] = "-.25";           // SellerCreditReport
  items[4] = "7.";             // SellerMortgageIns
  items[60] = "SMITH";         // SellerName, unquoted
  items[61] = "DOE";           // BuyerName
  items[115] = "\"dropped\"";  // line 12's sixth
  std::string hand;
  for (const std::string& item : items) hand += item + ",";
  hand.back() = '\n';
  Worksheet back;
  ReadNetSheet(hand, back);
  EXPECT_EQ(back.SellerRecording, 150);
  EXPECT_EQ(back.SellerCreditReport, -0.25f);
  EXPECT_EQ(back.SellerMortgageIns, 7);
  EXPECT_EQ(back.SellerName, "SMITH");
  EXPECT_EQ(back.BuyerName, "DOE");
  EXPECT_EQ(back.ReservedText[33], "");
}

// Each a failure that leaves the record as it was.
TEST(NetFile, BadFilesChangeNothing) {
  const std::string good = WriteNetSheet(Distinct());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    return s.replace(s.find(from), from.size(), to);
  };
  const struct {
    const char* why;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"last item missing", good.substr(0, good.rfind(','))},
      {"text where a number is due", "\"SMITH\"," + good.substr(good.find(',') + 1)},
      {"a letter after a number", "12abc" + good.substr(good.find(','))},
      {"huge number", "1E39" + good.substr(good.find(','))},
      {"nan", "nan" + good.substr(good.find(','))},
      {"inf", "-inf" + good.substr(good.find(','))},
      {"sign alone", "-" + good.substr(good.find(','))},
      {"point alone", "." + good.substr(good.find(','))},
      {"exponent without digits", "1E" + good.substr(good.find(','))},
      {"empty number", "," + good.substr(good.find(',') + 1)},
      {"text runs on after its quote", replaced("\"T63\"", "\"T63\"Z")},
      {"unclosed quote", good.substr(0, good.rfind('"'))},
      {"trailing garbage", good + "0"},
      {"a 200th item", good.substr(0, good.size() - 2) + ",0\r\n"},
      {"garbage bytes", std::string("\x00\xff\x80,\x01\"\r\n", 8) + good},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Worksheet ws;
    ws.BuyerName = "KEEP";
    ws.SalesPrice = 99;
    EXPECT_THROW(ReadNetSheet(c.file, ws), RunTimeFailure);
    EXPECT_EQ(ws.BuyerName, "KEEP");
    EXPECT_EQ(ws.SalesPrice, 99);
    EXPECT_EQ(ws.BuyerCredits, 0);
  }
}

// The fuzzer's seed files and every input it ever failed on, read again.
TEST(NetFile, KeptFuzzInputs) {
  int files = 0;
  for (const char* dir : {"corpus", "crashes"}) {
    const std::filesystem::path path = std::filesystem::path(MORVALDEEN_FUZZ_DIR) / dir;
    if (!std::filesystem::exists(path)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (!entry.is_regular_file() || entry.path().filename() == "README") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream data;
      data << in.rdbuf();
      SCOPED_TRACE(entry.path().string());
      const bool read = CheckNetReader(data.str());
      if (std::string(dir) == "corpus") {
        EXPECT_TRUE(read);
      }
      ++files;
    }
  }
  EXPECT_GE(files, 3);
}

}  // namespace
}  // namespace mv
