// An exact model of a loan paid down month by month, in whole cents, for the
// run on the screen and the printed schedule to be checked against; and the
// reading of a printed schedule's lines.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace mv::test {

// One month in cents: what was owed, the interest (cut down to the cent),
// the principal, what is owed after it and the interest from the first month.
struct ExactMonth {
  long long owed = 0, interest = 0, principal = 0, after = 0, total = 0;
};

// A loan of loan cents at rate hundredths of a percent, paying payment cents
// a month for months months; a balance not above the payment is paid off
// with its interest.
inline std::vector<ExactMonth> ExactMonths(long long loan, long long rate, int months,
                                           long long payment) {
  std::vector<ExactMonth> out;
  long long owed = loan, total = 0;
  for (int m = 1; m <= months; ++m) {
    ExactMonth e;
    e.owed = owed;
    e.interest = owed * rate / 120000;
    const bool last = owed <= payment;
    e.principal = last ? owed : payment - e.interest;
    e.after = owed - e.principal;
    total += e.interest;
    e.total = total;
    out.push_back(e);
    if (last) break;
    owed = e.after;
  }
  return out;
}

// The loans the models are checked on. The payment in cents is what the
// program's payment is as a decimal: a level payment of 702.0572 pays
// 702.05 a month.
struct ExactCase {
  const char* name;
  float loan, rate, years;
  float irregular;  // the balloon's payment, or 0 for the level payment
  long long loanCents, rateHundredths, paymentCents;
};
inline const ExactCase kExactCases[] = {
    {"balloon note", 100000, 9, 30, 780, 10000000, 900, 78000},
    {"regular 30 years", 80000, 10, 30, 0, 8000000, 1000, 70205},
    {"a cent lost at year ends", 75000, 7.5f, 20, 0, 7500000, 750, 60419},
};

inline std::vector<ExactMonth> ExactMonths(const ExactCase& c) {
  return ExactMonths(c.loanCents, c.rateHundredths, static_cast<int>(12 * c.years), c.paymentCents);
}

// The printed bytes as lines, without their CR LF.
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

struct Row {
  int number;
  double balance, interest, principal, total;
};

// The payment lines in order, and the year summaries into summaries.
inline std::vector<Row> Rows(const std::string& bytes, std::vector<Row>* summaries) {
  std::vector<Row> rows;
  bool summary = false;
  for (const std::string& line : Lines(bytes)) {
    if (line.find("ENDING") != std::string::npos) summary = true;
    Row r{};
    if (line.size() == 72 && std::sscanf(line.c_str(), "%d %lf %lf %lf %lf", &r.number, &r.balance,
                                         &r.interest, &r.principal, &r.total) == 5) {
      (summary ? *summaries : rows).push_back(r);
      summary = false;
    }
  }
  return rows;
}

}  // namespace mv::test
