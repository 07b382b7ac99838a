// The clock: dates and times written into model files and reports. Tests fix it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kov {

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

DateTime now();
// Fix the clock (tests, kovfs-headless --clock); nullopt returns to the system clock.
void set_fixed_clock(std::optional<DateTime> t);
// Milliseconds of a steady clock from an arbitrary start, for pacing progress lines; the
// fixed clock does not touch it.
std::int64_t steady_milliseconds();
// Parses "YYYY-MM-DDTHH:MM:SS".
std::optional<DateTime> parse_iso_datetime(const std::string& s);

}  // namespace kov
