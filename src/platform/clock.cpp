// System clock with a fixable value for tests.
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace kov {

namespace {
// While this holds a value, now() returns it instead of reading the system clock, so every call in
// a test sees the same instant.
std::optional<DateTime> g_fixed;
}

DateTime now() {
  if (g_fixed) return *g_fixed;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r fills this caller-owned tm rather than a shared static one. tm counts years from
  // 1900 and months from 0, which is why 1900 and 1 are added below.
  localtime_r(&t, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void set_fixed_clock(std::optional<DateTime> t) { g_fixed = t; }

std::int64_t steady_milliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Example: 5 s and 250000000 ns give 5250 ms. The nanoseconds are truncated, not rounded.
  return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::optional<DateTime> parse_iso_datetime(const std::string& s) {
  DateTime d;
  char sep = 0;
  int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &d.year, &d.month, &d.day, &sep, &d.hour,
                      &d.minute, &d.second);
  // sscanf must convert all seven fields, the separator character included, and that separator may
  // be 'T' or a blank.
  if (n != 7 || (sep != 'T' && sep != ' ')) return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 ||
      d.second > 59)
    return std::nullopt;
  return d;
}

}  // namespace kov
