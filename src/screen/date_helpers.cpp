// Date helpers: two-digit years, every year divisible by 4 a leap year.
#include "screen/date_helpers.h"

#include "platform/errors.h"

namespace kov {

namespace {

int days_before(int month, int february) {
  // Each entry is the number of days before that month with February counted as zero; February's
  // length is added separately. March is 31 + february.
  static const int base[13] = {0, 0, 31, 31, 62, 92, 123, 153, 184, 215, 245, 276, 306};
  if (month < 1 || month > 12) return 0;
  return base[month] + (month >= 3 ? february : 0);
}

int february_of(int year) { return year % 4 == 0 ? 29 : 28; }

}  // namespace

void Q_CHGDATE1(int16_t year, int16_t month, int16_t day, int16_t base, int16_t& day_number) {
  if (month == 0 || day == 0) {
    day_number = kNoDate;
    return;
  }
  int y = year;
  // The year is brought down to two digits: 1999 becomes 99 and 2005 becomes 5.
  if (y >= 1900 && y <= 1999) y -= 1900;
  else if (y >= 2000) y -= 2000;
  // Years up to the base fall in the next century. With base 89, year 5 becomes 105 and k = 16.
  if (y <= base) y += 100;
  const int k = y - base;
  // On 1 January of the base year, k = 0, which gives day number 1.
  const long n = 365L * k + k / 4 + days_before(month, february_of(y)) + day;
  if (n < -32768 || n > 32767) throw KovError(6, {}, 0, "overflow");
  day_number = static_cast<int16_t>(n);
}

void Q_CHGDATE0(int16_t& year, int16_t& month, int16_t& day, int16_t base, int16_t day_number) {
  const int n = day_number;
  if (n < 0) {
    year = month = day = 0;
    return;
  }
  // One day is taken off per 1461-day cycle before dividing by 365. A remainder of 0 means the
  // last day of the year before.
  const int q = n / 1461;
  const int d = n - q;
  const int y = d / 365;
  const int r = d - 365 * y;
  int Y = y + base;
  int m, dd;
  if (r == 0) {
    Y -= 1;
    m = 12;
    dd = 31;
  } else {
    const int f = february_of(Y);
    m = 1;
    for (int k = 12; k >= 1; --k) {
      if (days_before(k, f) < r) {
        m = k;
        break;
      }
    }
    dd = r - days_before(m, f);
  }
  if (Y >= 100) Y -= 100;
  year = static_cast<int16_t>(Y);
  month = static_cast<int16_t>(m);
  day = static_cast<int16_t>(dd);
}

void Q_CHGDATE2(int16_t& year, int16_t& month, int16_t& day, int16_t base, int16_t day_number) {
  Q_CHGDATE0(year, month, day, base, day_number);
  if (base % 4 == 1 && year % 4 == 0 && month == 12 && day > 29) {
    int16_t back = 0;
    Q_CHGDATE1(year, month, day, base, back);
    if (back != day_number) day = 30;
  }
}

void D_CLEAR(std::string&) {}

}  // namespace kov
