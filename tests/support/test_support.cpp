// Test helpers.
#include "support/test_support.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/files.h"

namespace kov::test {

// Tries up to 100 random names; create_directory returns false when the name already exists, so a
// collision simply moves on to the next random number.
TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int i = 0; i < 100; ++i) {
    auto p = base / ("kovtest-" + std::to_string(rd()));
    if (std::filesystem::create_directory(p)) {
      path_ = p;
      break;
    }
  }
  if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
  // The previous folder is saved before switching so the destructor can return to it.
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The previous folder is restored before the removal so the process is not left inside a deleted
  // folder; error codes keep the destructor from throwing.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::filesystem::path golden_path(const std::string& rel) { return std::filesystem::path(KOV_GOLDEN_DIR) / rel; }

std::string golden(const std::string& rel) { return read_bytes(golden_path(rel)); }

std::filesystem::path fixture_path(const std::string& rel) { return std::filesystem::path(KOV_FIXTURE_DIR) / rel; }

std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\r\n";
  return s;
}

std::string first_difference(const std::string& e, const std::string& a) {
  std::size_t line = 1, i = 0;
  while (i < e.size() && i < a.size() && e[i] == a[i]) {
    if (e[i] == '\n') ++line;
    ++i;
  }
  if (i == e.size() && i == a.size()) return "identical";
  auto take = [&](const std::string& s) {
    // Finds the line holding index i in each string; at a string's end, find gives npos and the
    // tail is taken.
    std::size_t b = s.rfind('\n', i == 0 ? 0 : i - 1);
    b = b == std::string::npos ? 0 : b + 1;
    std::size_t n = s.find('\n', i);
    return s.substr(b, (n == std::string::npos ? s.size() : n) - b);
  };
  return "line " + std::to_string(line) + ": expected [" + take(e) + "] got [" + take(a) + "]";
}

// Only KovError is caught; any other exception propagates to the test.
int error_number(const std::function<void()>& f) {
  try {
    f();
  } catch (const KovError& e) {
    return e.number;
  }
  return 0;
}

FullDiskAfter::FullDiskAfter(long long bytes) { set_write_failure_after_bytes_for_tests(bytes); }
FullDiskAfter::~FullDiskAfter() { set_write_failure_after_bytes_for_tests(-1); }

// The bisection keeps run(lo) failing and run(hi) succeeding, narrowing from 0 and 2^24 in about
// 24 runs.
long long fill_disk_part_way(const std::function<bool()>& attempt, const std::function<void()>& check) {
  auto run = [&](long long budget) {
    bool ok;
    {
      // The inner scope resets the write limit before check runs.
      FullDiskAfter full(budget);
      ok = attempt();
    }
    if (!ok) check();
    return ok;
  };
  if (run(0)) throw std::runtime_error("the attempt writes nothing");
  long long lo = 0, hi = 1 << 24;
  if (!run(hi)) throw std::runtime_error("the attempt fails with room to spare");
  while (hi - lo > 1) {
    const long long mid = lo + (hi - lo) / 2;
    (run(mid) ? hi : lo) = mid;
  }
  return hi;
}

std::vector<std::string> temp_files(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    // Matches the marker anywhere in the name.
    if (name.find(".kovtmp-") != std::string::npos) out.push_back(name);
  }
  return out;
}

}  // namespace kov::test
