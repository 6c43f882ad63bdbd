// The office's letterhead: its lines right after each report's set-up, the
// sheets' pages as they were, and every byte as it was without one.
#include <gtest/gtest.h>

#include <string>

#include "reports/print_layout.h"
#include "reports/printer.h"
#include "reports/report_fixture.h"

namespace mv::test {
namespace {

struct LetterheadCase {
  const char* choice;  // S, B or W at the print prompt; A the schedule
  Sequence setUp;
};

std::string Printed(const LetterheadCase& c, int type, const std::array<std::string, 4>& office) {
  PrintSession s(c.choice == std::string("A") ? "" : std::string(c.choice) + "\r",
                 c.choice == std::string("W") ? FilledFhaWorksheet() : FilledWorksheet());
  s.app.settings.PrinterType = type;
  s.app.settings.OfficeLines = office;
  EXPECT_TRUE(s.Run(c.choice == std::string("A") ? ScheduleChoice : PrintChoice));
  return s.port.bytes;
}

TEST(Letterhead, TopsEveryReportAndKeepsItsPages) {
  const LetterheadCase cases[] = {{"S", Sequence::ReportSetUp},
                                  {"B", Sequence::ReportSetUp},
                                  {"W", Sequence::FhaPage1SetUp},
                                  {"A", Sequence::ReportSetUp}};
  // The second line is long and blank-padded; an empty one is left out, and
  // the UTF-8 of the settings file is printed in the report's code page.
  const std::array<std::string, 4> office = {
      "HARBOR REALTY", "  1 Quay Street, Harbor City, FL 33000 \xc2\xb7 (555) 010-2000  ", "",
      "Caf\xc3\xa9 Row"};
  const std::string block = std::string(37, ' ') + "HARBOR REALTY\r\n" + std::string(17, ' ') +
                            "1 Quay Street, Harbor City, FL 33000 \xfa (555) 010-2000\r\n" +
                            std::string(40, ' ') + "Caf\x82 Row\r\n";
  for (const LetterheadCase& c : cases) {
    for (int type : {kEpsonLq2500, kLaserJet, 7}) {
      const std::string plain = Printed(c, type, {});
      const std::string topped = Printed(c, type, office);
      const std::string setUp(SequenceBytes(c.setUp, type));
      ASSERT_EQ(plain.substr(0, setUp.size()), setUp) << c.choice << type;
      EXPECT_EQ(topped, setUp + block + plain.substr(setUp.size())) << c.choice << type;
      // The sheets keep their pages; the schedule runs on as continuous
      // paper does.
      if (c.choice != std::string("A")) {
        EXPECT_EQ(LayOutReport(topped, type).size(), LayOutReport(plain, type).size())
            << c.choice << type;
      }
      // Lines of blanks are no letterhead: every byte as without one.
      EXPECT_EQ(Printed(c, type, {"", "   ", "", ""}), plain) << c.choice << type;
    }
  }
}

// The look before printing shows the letterhead the report prints.
TEST(Letterhead, InTheView) {
  PrintSession s("S\r");
  s.app.settings.OfficeLines[0] = "HARBOR REALTY";
  s.Run(ViewChoice);
  EXPECT_NE(s.con.Screen().Dump().find("HARBOR REALTY"), std::string::npos);
  EXPECT_EQ(s.port.bytes, "");
}

}  // namespace
}  // namespace mv::test
