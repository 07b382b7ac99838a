// Day numbers counted from 1 January of a two-digit base year (day 1), and back.
#pragma once

#include <cstdint>
#include <string>

namespace kov {

inline constexpr int16_t kNoDate = 32767;  // the day number of a month or day of 0

// Date to day number. The year is two-digit or four-digit from 1900 on and is left as passed.
// A date whose day number does not fit 16 bits raises error 6 (overflow).
void Q_CHGDATE1(int16_t year, int16_t month, int16_t day, int16_t base, int16_t& day_number);
// Day number to date (two-digit year). 30 December of a leap year comes back as 31 December.
// A negative day number gives year, month and day 0.
void Q_CHGDATE0(int16_t& year, int16_t& month, int16_t& day, int16_t base, int16_t day_number);
// As Q_CHGDATE0, with 30 December of leap years corrected for bases with base MOD 4 = 1.
void Q_CHGDATE2(int16_t& year, int16_t& month, int16_t& day, int16_t base, int16_t day_number);
// Does nothing.
void D_CLEAR(std::string& unused);

}  // namespace kov
