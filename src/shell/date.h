// Today's date as the console gives it, and its one text form.
#pragma once

#include <string>

namespace mv {

struct Date {
  int month = 1;
  int day = 1;
  int year = 1980;
};

// MM-DD-YYYY.
std::string DateText(const Date& d);

// Today on the local clock.
Date LocalDate();

}  // namespace mv
