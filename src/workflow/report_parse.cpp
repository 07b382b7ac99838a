// The readers of the result graphs.
#include "workflow/report_parse.h"

#include "engine/work_files.h"
#include "platform/file_numbers.h"
#include "platform/files.h"
#include "plot/plot.h"
#include "screen/string_helpers.h"

namespace kov {

namespace {

// The x value that ends a point list in the work file.
constexpr float kEndX = -9999;

bool has(const std::string& line, const char* marker) { return line.find(marker) != std::string::npos; }

// Closes the channel when the reading ends, also on an error.
class InputChannel {
 public:
  // The destructor closes the channel only when it is open, so a reading that stops early still
  // releases the number.
  explicit InputChannel(const std::string& path) : n_(free_file_number()) { open_file(path, n_, FileMode::Input); }
  ~InputChannel() {
    if (file_is_open(n_)) close_file(n_);
  }
  InputChannel(const InputChannel&) = delete;
  InputChannel& operator=(const InputChannel&) = delete;
  int number() const { return n_; }

 private:
  int n_;
};

// Reads point pairs up to the end point; count = points kept (at most kGraphMaxPoints),
// the end point stored after them.
int read_points(int ch, std::vector<float>& xs, std::vector<float>& ys) {
  // Element 0 is a placeholder, so the kept points are 1-based.
  xs.assign(1, 0);
  ys.assign(1, 0);
  int count = 0;
  for (;;) {
    const float x = read_single_field(ch);
    const float y = read_single_field(ch);
    // The end point is stored but not counted, so xs holds count + 2 entries.
    if (x == kEndX) {
      xs.push_back(x);
      ys.push_back(y);
      return count;
    }
    // Points past the limit are still read, so the channel stays positioned for the next list;
    // they are only dropped.
    if (count < kGraphMaxPoints) {
      xs.push_back(x);
      ys.push_back(y);
      ++count;
    }
  }
}

// The summary collection of both methods: replacements, then collecting from the first
// line that holds `start` (that line included), empty lines left out, half-width.
GraphLines collect_summary(const ReportLines& lines, const char* start, bool stop_at_legend,
                           const std::vector<std::pair<const char*, const char*>>& replacements) {
  GraphLines out;
  bool collecting = false;
  for (const std::string& original : lines) {
    // A line holding "凡" ends the collection before any replacement is made, even if the start
    // marker has not been seen yet.
    if (stop_at_legend && has(original, "凡")) break;
    std::string line = original;
    // The replacements run in list order and before the start test, so `start` is matched against
    // the replaced text.
    for (const auto& [from, to] : replacements) REPLACE(line, from, to);
    if (collecting) {
      // Empty lines are dropped only after the start line; the start line itself is always added.
      if (!line.empty()) out.add(to_half_width(line));
    } else if (has(line, start)) {
      out.add(to_half_width(line));
      collecting = true;
    }
  }
  return out;
}

}  // namespace

void GraphLines::add(const std::string& s) {
  // Lines past kGraphMaxLines are dropped without notice. lines[0] is the "" placeholder, so line
  // k sits at lines[k].
  if (count >= kGraphMaxLines) return;
  lines.push_back(s);
  ++count;
}

const std::string& GraphLines::at(int k) const {
  // A static empty string gives a valid reference to return for any k outside 1..count.
  static const std::string empty;
  return k >= 1 && k <= count ? lines[k] : empty;
}

std::string columns_of(const std::string& line, int a, int b) {
  if (a < 1) a = 1;
  // Past the end, substr keeps what is left. For example, columns 5..11 of "abcdef" give "ef", and
  // an `a` beyond the length gives "".
  if (b < a || static_cast<std::size_t>(a) > line.size()) return "";
  return line.substr(a - 1, b - a + 1);
}

float column_value(const std::string& line, int a, int b) {
  return static_cast<float>(text_value(columns_of(line, a, b)));
}

GraphHeader GR_DATA1(const std::string& folder) {
  InputChannel in(folder + kWorkFile1);
  const int ch = in.number();
  GraphHeader h;
  // The fields are read in file order; the reads whose results are dropped skip records, so that
  // the later fields line up.
  h.name = read_text_field(ch);
  h.comment = read_text_field(ch);
  h.xmax = read_single_field(ch);
  h.ymax = read_single_field(ch);
  h.xmin = read_single_field(ch);
  h.ymin = read_single_field(ch);
  h.cases = read_int_field(ch);
  h.pore_model = read_int_field(ch);
  h.slice_interval = read_single_field(ch);
  read_int_field(ch);
  h.formula = read_text_field(ch);
  h.hwl = read_text_field(ch);
  h.lwl = read_text_field(ch);
  h.mu = read_text_field(ch);
  h.seismic = read_text_field(ch);
  h.k = read_text_field(ch);
  read_text_field(ch);
  read_text_field(ch);
  read_int_field(ch);
  read_int_field(ch);
  h.strata = read_int_field(ch);
  read_single_field(ch);
  return h;
}

GraphSection GR_DATA_XY(const std::string& folder, int first, int last) {
  InputChannel in(folder + kWorkFile2);
  const int ch = in.number();
  GraphSection g;
  // The range is clamped to 1..kGraphMaxStrata.
  if (first < 1) first = 1;
  if (last > kGraphMaxStrata) last = kGraphMaxStrata;
  // First a block of nine values is skipped for each stratum in the range; then come the point
  // lists of those strata, and after them the groundwater list.
  for (int s = first; s <= last; ++s)
    for (int i = 0; i < 9; ++i) read_single_field(ch);
  for (int s = first; s <= last; ++s) g.count[s] = read_points(ch, g.x[s], g.y[s]);
  g.wcount = read_points(ch, g.wx, g.wy);
  return g;
}

CaseProfile GR_DATA2(int strata, const ReportLines& lines) {
  CaseProfile p;
  p.x.assign(1, 0);
  p.yb.assign(1, 0);
  p.yw.assign(1, 0);
  p.y.assign(1, {});
  if (strata > kGraphMaxStrata) strata = kGraphMaxStrata;
  const int n = static_cast<int>(lines.size());
  int first = 0;
  for (int i = 1; i <= n; ++i) {
    if (has(lines[i - 1], "NO.")) {
      first = i + 2;
      break;
    }
  }
  if (first == 0) return p;
  for (int i = first; i <= n && p.rows < kGraphMaxPoints; ++i) {
    const std::string& line = lines[i - 1];
    // A rule line of "──" ends the table.
    if (has(line, "──")) break;
    p.x.push_back(column_value(line, 5, 11));
    p.yb.push_back(column_value(line, 20, 26));
    p.yw.push_back(column_value(line, 28, 34));
    std::array<float, kGraphMaxStrata + 1> ys{};
    // Stratum s reads columns 28 + 8s .. 34 + 8s: s = 1 gives 36..42 and s = 8 gives 92..98. These
    // are seven-column fields, eight apart, after the groundwater field at 28..34.
    for (int s = 1; s <= strata; ++s) ys[s] = column_value(line, 28 + 8 * s, 34 + 8 * s);
    p.y.push_back(ys);
    ++p.rows;
  }
  return p;
}

CaseRuProfile GR_DATA3(const ReportLines& lines) {
  CaseRuProfile r;
  r.x.assign(1, 0);
  r.ru.assign(1, 0);
  const int n = static_cast<int>(lines.size());
  int first = 0, p = 0;
  for (int i = 1; i <= n; ++i) {
    const std::string& line = lines[i - 1];
    // There is no break here, so the last "NO." line decides both where the data start and where
    // the Ru column lies.
    if (has(line, "NO.")) {
      first = i + 2;
      const std::size_t at = line.find("Ru");
      // p is the 1-based column of "Ru"; 0 when that heading has no "Ru", and then every Ru reads
      // 0.
      p = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    }
  }
  if (first == 0) return r;
  for (int i = first; i <= n && r.rows < kGraphMaxPoints; ++i) {
    const std::string& line = lines[i - 1];
    if (has(line, "──")) break;
    r.x.push_back(column_value(line, 5, 11));
    // Eight columns around the heading: "Ru" at byte index 40 gives p = 41, so columns 37..44 are
    // read.
    r.ru.push_back(p > 0 ? column_value(line, p - 4, p + 3) : 0.0f);
    ++r.rows;
  }
  return r;
}

GraphLines GR_DATA_FY(const ReportLines& lines) {
  // The summary starts at the first line holding "L=" and stops at the legend.
  return collect_summary(lines, "L=", true,
                         {{"（", " ( "}, {"）", " ) "}, {"==>", " のとき逆算値 "}, {"、", ","}, {"×", "*"}});
}

GraphLines GR_DATA_M(const ReportLines& lines) {
  return collect_summary(lines, "Fs(F", false,
                         {{"（", " ( "},
                          {"）", " ) "},
                          {"==>", " のとき逆算値 "},
                          {"、", ","},
                          {"*", "x"},
                          {"×", "x"},
                          {"λ", "Ramda"}});
}

GraphLines GR_DATA_IN(const ReportLines& header) {
  GraphLines out;
  bool block = false;
  for (const std::string& line : header) {
    // The impoundment and seismic lines are picked up wherever they stand.
    if (has(line, "湛 水 条 件：")) out.add(line);
    if (has(line, "地  震  時 ：")) out.add(line);
    // Tested before the marker below, so the strata line is not added twice; the block is copied
    // up to and including its first empty line.
    if (block) {
      out.add(line);
      if (line.empty()) break;
    }
    if (has(line, "地　層  数 ：")) {
      out.add(line);
      block = true;
    }
  }
  return out;
}

GraphCaseData GR_DATA_ALL(int c, int strata, const std::string& formula, const CalcReport& report) {
  GraphCaseData d;
  static const ReportLines none;
  // A case outside 1..kMaxCases reads empty lines, so its profiles have 0 rows.
  const bool in_range = c >= 1 && c <= kMaxCases;
  const ReportLines& geometry = in_range ? report.CaseReportLines[c] : none;
  const ReportLines& force = in_range ? report.CaseResistanceLines[c] : none;
  const ReportLines& mp = in_range ? report.CaseMPLines[c] : none;
  d.header = GR_DATA_IN(report.ReportHeaderLines);
  d.profile = GR_DATA2(strata, geometry);
  d.ru.x.assign(1, 0);
  d.ru.ru.assign(1, 0);
  // The formula is tested as stored, so "YM" and "M" both take the Morgenstern-Price path.
  if (formula == "YM" || formula == "M") {
    d.summary = GR_DATA_M(mp);
    // No Ru values: the profile keeps the geometry rows, every Ru 0.
    d.ru.rows = d.profile.rows;
    d.ru.x = d.profile.x;
    d.ru.ru.assign(d.profile.x.size(), 0.0f);
  } else {
    d.ru = GR_DATA3(force);
    d.summary = GR_DATA_FY(force);
  }
  // The row count of the sheets is the last one read; both profiles hold that many rows.
  d.rows = d.ru.rows;
  CaseProfile& p = d.profile;
  // Zero rows pad the geometry profile when the Ru rows outnumber it. When the geometry profile
  // has more rows, it keeps them beyond d.rows.
  while (p.rows < d.rows) {
    p.x.push_back(0), p.yb.push_back(0), p.yw.push_back(0), p.y.push_back({});
    ++p.rows;
  }
  return d;
}

}  // namespace kov
