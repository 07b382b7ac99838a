// Date helpers with the base year 97.
#include <gtest/gtest.h>

#include <functional>

#include "platform/errors.h"
#include "screen/date_helpers.h"
#include "support/test_support.h"

using namespace kov;

namespace {

// n starts at -1, so a call that never sets it shows up as -1 instead of as a valid day number.
int16_t day_number(int year, int month, int day, int base = 97) {
  int16_t n = -1;
  Q_CHGDATE1(static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
             static_cast<int16_t>(base), n);
  return n;
}

std::string date0(int n) {
  int16_t y = -1, m = -1, d = -1;
  Q_CHGDATE0(y, m, d, 97, static_cast<int16_t>(n));
  return std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
}

std::string date2(int n) {
  int16_t y = -1, m = -1, d = -1;
  Q_CHGDATE2(y, m, d, 97, static_cast<int16_t>(n));
  return std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
}

}  // namespace

// With base 97, day 366 is 1998/1/1 and two-digit and four-digit years give the same number. Days
// past the month's end roll forward, so 98/2/30 equals 1998/3/2, day 426. A month or day of 0
// gives kNoDate.
TEST(Dates, DayNumbers) {
  struct {
    int y, m, d, n;
  } cases[] = {{1998, 1, 1, 366},   {98, 1, 1, 366},     {1998, 12, 31, 730}, {2000, 2, 29, 1155},
               {2000, 3, 1, 1156},  {2000, 12, 30, 1460}, {2000, 12, 31, 1461}, {2001, 1, 1, 1462},
               {2086, 9, 17, 32767}, {98, 13, 5, 370},   {98, 2, 30, 426},    {1998, 3, 2, 426},
               {98, 0, 5, kNoDate},  {98, 5, 0, kNoDate}};
  for (auto& c : cases) EXPECT_EQ(day_number(c.y, c.m, c.d), c.n) << c.y << "/" << c.m << "/" << c.d;
  int16_t year = 1998, n = 0;
  // The year is passed as a variable here to show the call leaves it as it was.
  Q_CHGDATE1(year, 0, 1, 97, n);
  EXPECT_EQ(year, 1998);
  EXPECT_EQ(kov::test::error_number([] { day_number(2086, 9, 18); }), 6);  // past day 32767
}

// Q_CHGDATE0 and Q_CHGDATE2 differ only at day 1460, giving 0/12/31 and 0/12/30. Years come back
// as two digits, so 2000 is 0. A negative day gives 0/0/0.
TEST(Dates, BackToDates) {
  EXPECT_EQ(date0(1460), "0/12/31");
  EXPECT_EQ(date2(1460), "0/12/30");
  EXPECT_EQ(date0(1461), "0/12/31");
  EXPECT_EQ(date2(1461), "0/12/31");
  EXPECT_EQ(date0(365), "97/12/31");
  EXPECT_EQ(date0(366), "98/1/1");
  EXPECT_EQ(date0(0), "96/12/31");
  EXPECT_EQ(date0(1155), "0/2/29");
  EXPECT_EQ(date0(1156), "0/3/1");
  EXPECT_EQ(date2(1462), "1/1/1");
  EXPECT_EQ(date0(-3), "0/0/0");
  // every day of a four-year cycle comes back through the corrected form
  for (int n = 366; n < 366 + 1461; ++n) {
    int16_t y, m, d, back;
    Q_CHGDATE2(y, m, d, 97, static_cast<int16_t>(n));
    Q_CHGDATE1(y, m, d, 97, back);
    EXPECT_EQ(back, n) << y << "/" << m << "/" << d;
  }
  // D_CLEAR leaves a non-empty string as it was.
  std::string s = "x";
  D_CLEAR(s);
  EXPECT_EQ(s, "x");
}
