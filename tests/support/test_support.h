// Helpers shared by the tests: temporary folders, file bytes, golden files.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kov::test {

// A fresh temporary folder that becomes the current folder while the object lives.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

std::string read_bytes(const std::filesystem::path& p);
void write_bytes(const std::filesystem::path& p, const std::string& bytes);
// tests/golden/<rel>
std::filesystem::path golden_path(const std::string& rel);
std::string golden(const std::string& rel);
// tests/<rel> (fixtures kept beside the tests)
std::filesystem::path fixture_path(const std::string& rel);
// Joins lines with CR LF, the line end of the program's files.
std::string crlf(const std::vector<std::string>& lines);
// A readable diff hint: the first differing line of two byte strings.
std::string first_difference(const std::string& expected, const std::string& actual);
// The number of the KovError the call raises, 0 when it raises none.
int error_number(const std::function<void()>& f);

// While it lives, output writes fail as on a full disk once `bytes` more bytes are written.
class FullDiskAfter {
 public:
  explicit FullDiskAfter(long long bytes);
  ~FullDiskAfter();
  FullDiskAfter(const FullDiskAfter&) = delete;
  FullDiskAfter& operator=(const FullDiskAfter&) = delete;
};
// Fills the disk part-way through `attempt`, which puts its starting files in place, runs
// the writer and returns true when it succeeded (false when it reported a failure): with
// no byte left, then at each budget that a bisection for the least sufficient one tries,
// so the failures fall throughout the output and on its very last byte. `check` runs after
// every failed attempt. Returns the least sufficient budget.
long long fill_disk_part_way(const std::function<bool()>& attempt, const std::function<void()>& check);
// Names of the file service's temporary files (".NAME.kovtmp-XXXXXX") in the folder.
std::vector<std::string> temp_files(const std::filesystem::path& folder = ".");

}  // namespace kov::test
