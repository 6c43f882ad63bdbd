/*
 * Formats dates and reads the local clock; tm counts months from 0 and years from 1900, so both
 * are shifted.
 */
#include "shell/date.h"

#include <cstdio>
#include <ctime>

namespace mv {

std::string DateText(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return buf;
}

Date LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return Date{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

}  // namespace mv
