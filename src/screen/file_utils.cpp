// File utilities: listings by extension, existence, size, text copies and counts.
#include "screen/file_utils.h"

#include <initializer_list>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/window.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// The listing number that F_SEARCH starts, steps and ends.
constexpr int kListing = 1;
// The largest int16_t: counts stop or fail here so that they fit the int16_t out-parameters.
constexpr int kCountLimit = 32767;

template <class T>
void store(std::vector<T>& v, std::size_t index, T value) {
  // Grows the vector just enough for the index, e.g. an empty one given index 1 becomes size 2,
  // with element 0 unused.
  if (v.size() <= index) v.resize(index + 1);
  v[index] = std::move(value);
}

// Runs the body; when it fails half-way, drops those of the file numbers that it opened
// (not a caller's file that was open before; a file written by rename keeps its old
// version) and rethrows.
template <class Body>
void with_files(std::initializer_list<int> numbers, Body body) {
  // Only numbers that were free before the body are abandoned on failure, so a file the caller
  // already had open is left open.
  std::vector<int> free_before;
  for (int n : numbers) {
    if (!file_is_open(n)) free_before.push_back(n);
  }
  try {
    body();
  } catch (...) {
    for (int n : free_before) {
      if (file_is_open(n)) abandon_file(n);
    }
    throw;
  }
}

// The position (1-based) of the first listed base name equal to the key, else 0.
int find_listed(const std::string& folder, const std::string& base_name, const std::string& extension,
                std::vector<float>* size_out) {
  int16_t count = 0;
  // Room for 10000 one-based entries in advance; F_SEARCH still grows the arrays when more are
  // listed.
  std::vector<std::string> names(10001), dates(10001), times(10001);
  std::vector<float> sizes(10001);
  F_SEARCH(folder, "", extension, count, names, dates, times, sizes);
  // Both sides are trimmed and upper-cased, so " plan" matches a listed "PLAN".
  const std::string key = upper_ascii(trim_blanks(base_name));
  for (int i = 1; i <= count; ++i) {
    if (upper_ascii(trim_blanks(names[i])) == key) {
      // The caller gets exactly one element, the listed size of the match.
      if (size_out) size_out->assign(1, sizes[i]);
      return i;
    }
  }
  return 0;
}

// Copies a text file line by line through the given file numbers; the target is written
// whole or not at all.
void copy_text(const std::string& source, const std::string& target, int from, int to, FileMode target_mode) {
  // Both numbers are guarded: a failure after the source opens but before the target does abandons
  // the source alone.
  with_files({from, to}, [&] {
    open_file(source, from, FileMode::Input);
    open_file(target, to, target_mode, WriteSafety::ReplaceByRename);
    while (!at_end_of_file(from)) print_line(to, read_line(from));
    close_file(from);
    close_file(to);
  });
}

}  // namespace

void F_SEARCH(const std::string& folder, const std::string&, const std::string& extension, int16_t& count,
              std::vector<std::string>& names, std::vector<std::string>& dates, std::vector<std::string>& times,
              std::vector<float>& sizes) {
  // count stays 0 when the listing fails; it is set only once the loop ends.
  count = 0;
  start_listing(kListing, folder + "*." + extension);
  try {
    int c = 0;
    // next_entry runs before each end test, so the first entry is fetched before the body runs. No
    // more than 32767 entries are stored.
    for (next_entry(kListing); !listing_at_end(kListing) && c < kCountLimit; next_entry(kListing)) {
      ++c;
      std::string name = trim_blanks(entry_item(kListing, 0));
      // Drops the extension and its dot: "PLAN.DAT" with "DAT" keeps 8 - 4 = 4 bytes, "PLAN"; a
      // name no longer than that gives "".
      long keep = static_cast<long>(name.size()) - static_cast<long>(extension.size() + 1);
      store(names, c, name.substr(0, keep > 0 ? keep : 0));
      store(dates, c, entry_item(kListing, 2));
      store(times, c, entry_item(kListing, 3));
      store(sizes, c, static_cast<float>(text_value(entry_item(kListing, 1))));
    }
    count = static_cast<int16_t>(c);
  } catch (...) {
    // The listing is ended on a failure as well, then the error goes on.
    end_listing(kListing);
    throw;
  }
  end_listing(kListing);
}

void F_KFILE(const std::string& folder, const std::string&, const std::string& base_name,
             const std::string& extension, int16_t& found) {
  found = find_listed(folder, base_name, extension, nullptr) > 0 ? 1 : 0;
}

void F_NEWFILE(const std::string& folder, const std::string& file_name) {
  // Splits at the first dot: "A.B.C" is looked up as base "A" with extension "B.C".
  std::size_t dot = file_name.find('.');
  if (dot == std::string::npos) return;
  int16_t found = 0;
  F_KFILE(folder, "", file_name.substr(0, dot), file_name.substr(dot + 1), found);
  if (found) delete_file(folder + file_name);
}

void F_BYTE(const std::string& folder, const std::string& base_name, const std::string& extension, float& size,
            int16_t& found) {
  std::vector<float> s;
  found = 0;
  if (find_listed(folder, base_name, extension, &s) > 0) {
    // e.g. 2500 bytes listed gives 2.5.
    size = s[0] / 1000.0f;
    found = 1;
  }
}

void F_KFILE2(const std::string& folder, const std::string& file_name, int16_t& found) {
  std::vector<std::string> parts(11);
  int16_t count = 0;
  MCOUNTER(file_name, ".", count, parts);
  F_KFILE(folder, "", parts[1], parts[2], found);
}

void FCOPY(const std::string& source, const std::string& target) {
  copy_text(source, target, 1, 2, FileMode::NewOutput);
}

void FCHG(const std::string& source, const std::string& target) {
  // The source is deleted only after the copy returns; a copy that throws leaves it in place.
  copy_text(source, target, 20, 6, FileMode::Output);
  delete_file(source);
}

void FILE_COUNT(const std::string& folder, const std::string& extension, int16_t& count) {
  win().cls();
  win().color(7);
  std::vector<std::string> names(1002), dates(1002), times(1002);
  // Arrays sized for 1001 one-based entries; F_SEARCH grows them when needed, and only count is
  // kept.
  std::vector<float> sizes(1002);
  F_SEARCH(folder, "", extension, count, names, dates, times, sizes);
}

void FILE_LINE_COUNT(const std::string& folder, const std::string& base_name, const std::string& extension,
                     int16_t& count) {
  with_files({5}, [&] {
    open_file(folder + base_name + "." + extension, 5, FileMode::Input);
    int c = 0;
    while (!at_end_of_file(5)) {
      // Throws error 6 instead of counting past 32767; count then keeps the value it had.
      if (c == kCountLimit) throw KovError(6, {}, 0, "overflow");
      ++c;
      read_line(5);
    }
    count = static_cast<int16_t>(c);
    close_file(5);
  });
}

}  // namespace kov
