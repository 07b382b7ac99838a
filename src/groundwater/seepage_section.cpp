// The groundwater section file.
#include "groundwater/seepage_section.h"

#include "platform/files.h"
#include "screen/number_text.h"

namespace kov {

// Reads and writes the .WT2 file of one groundwater section. The file holds the name and title,
// the four options, header texts 1..6, then N rows of eight cell texts, N being header text 2.
// read_section fills a local section and replaces the caller's only when all of it is read;
// write_section writes rows 0..kSectionRows at most.
int SeepageSection::point_count() const { return typed_int16(header[2]).value_or(-1); }

std::string point_count_refusal(int n) {
  // Counts 2..99 inclusive pass.
  if (n >= kMinSolverPoints && n <= kMaxSolverPoints) return {};
  return "Ｘ分割数は２～９９の範囲で入力して下さい";
}

std::string read_section(const std::string& path, SeepageSection& s) {
  SeepageSection r;
  int f = free_file_number();
  try {
    open_file(path, f, FileMode::Input);
    read_text_field(f);  // the name again; header text 1 is the one kept
    r.title = read_text_field(f);
    r.aquifer = read_int_field(f);
    r.head = read_int_field(f);
    r.permeability = read_int_field(f);
    r.collection = read_int_field(f);
    for (int i = 1; i <= 6; ++i) r.header[i] = read_text_field(f);
    const int n = r.point_count();
    // Checked before any row is read; -1 from an untypeable count is refused, while counts up to
    // kSectionRows pass here though the solver takes only 99.
    if (n < 0 || n > kSectionRows) {
      close_file(f);
      return "点の数が正しくありません（" + trimmed_number_text(n) + "）。ファイルを確かめてください";
    }
    for (int i = 1; i <= n; ++i)
      for (int c = 1; c <= kSectionColumns; ++c) r.points(i, c) = read_text_field(f);
    close_file(f);
  } catch (const KovError& e) {
    // The channel is closed if still open before the message is returned.
    if (file_is_open(f)) close_file(f);
    return "地下水ファイルが読めません（エラー " + std::to_string(e.number) + "）";
  }
  s = std::move(r);
  return {};
}

void write_section(const std::string& folder, const SeepageSection& s) {
  // A count of -1 writes no rows; 1500 writes 1000.
  const int n = std::min(std::max(s.point_count(), 0), kSectionRows);
  int f = free_file_number();
  open_file(folder + s.header[1] + ".WT2", f, FileMode::Output, WriteSafety::ReplaceByRename);
  try {
    write_record(f, {s.header[1], s.title});
    write_record(f, {s.aquifer, s.head, s.permeability, s.collection});
    for (int i = 1; i <= 6; ++i) write_record(f, {s.header[i]});
    for (int i = 1; i <= n; ++i)
      for (int c = 1; c <= kSectionColumns; ++c) write_record(f, {s.points(i, c)});
  } catch (...) {
    abandon_file(f);
    throw;
  }
  close_file(f);
}

}  // namespace kov
