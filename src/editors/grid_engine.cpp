// The table grid engine shared by the grid editor family.
#include "editors/grid_engine.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "editors/grid_cell_editor.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/cover.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// run_table clamps settings.columns into 1..kMaxColumns.
constexpr int kMaxColumns = 19;
constexpr int kWideRowCount = 10000;  // from here on row numbers take five digits
constexpr const char* kTooWide = "桁数を超える値です。訂正するか HCLR で消去して下さい。";

// A text of blanks only gives the empty string.
std::string without_leading_blanks(const std::string& s) {
  std::size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

// Both bytes must lie inside the text, so a lone 0x81 at the end is not taken.
bool full_width_blank_at(const std::string& s, std::size_t i) {
  return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x81 && static_cast<unsigned char>(s[i + 1]) == 0x40;
}

// Trims half-width and full-width blanks at both ends.
std::string trim_blanks(std::string s) {
  // Trailing blanks first; a full-width pair is cut only when its last byte is a trail byte, so a
  // lone '@' that follows another character's lead byte stays.
  for (;;) {
    if (!s.empty() && s.back() == ' ') {
      s.pop_back();
    } else if (s.size() >= 2 && full_width_blank_at(s, s.size() - 2) && cp932_is_trail(s, s.size() - 1)) {
      s.resize(s.size() - 2);
    } else {
      break;
    }
  }
  std::size_t i = 0;
  // Scanning from the start steps over whole blanks, so each position reached is a character
  // start.
  for (;;) {
    if (i < s.size() && s[i] == ' ') {
      ++i;
    } else if (full_width_blank_at(s, i)) {
      i += 2;
    } else {
      break;
    }
  }
  return s.substr(i);
}

// A text read as a single, held inside the single range.
float single_value(const std::string& text) {
  // A non-finite reading becomes 0. The clamp keeps the cast from overflowing, so "1e40" becomes
  // FLT_MAX.
  double v = text_value(text);
  if (!std::isfinite(v)) return 0;
  return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

struct Column {
  int width = 0;             // w(k): the picture's length in bytes
  std::string picture;       // the caller's picture
  // For a width of 8 this is " &" plus five blanks plus "&", 8 bytes.
  std::string text_picture;  // " &...&" of w(k) bytes (" &  &" up to 3)
  bool text = false;         // a picture holding "&" makes a text column
  // Set by INP_FORMXX from the picture; an entry whose magnitude reaches it is refused.
  float limit = 0;           // entry limit (INP_FORMXX)
  // Text column where the cell starts; columns follow one another from left + 6.
  int x = 0;                 // c(k): first text column
};

// A number through a column's picture; a picture the formatter cannot take shows the number text.
std::string shown_number(const std::string& picture, float v) {
  try {
    return format_picture(picture, v);
  } catch (const KovError&) {
    return number_text(v);
  }
}

// The text picture over an empty text, so a blank as wide as that picture.
std::string blank_cell(const Column& c) { return format_picture_text(c.text_picture, ""); }

// Text cells: numeric columns hold the text of a number.
struct TextCells {
  // False: for text cells, the width check applies only to number columns.
  static constexpr bool kNumbersOnly = false;
  // The editor is offered the cell without its leading blanks.
  static std::string offered(const std::string& cell) { return without_leading_blanks(cell); }
  static std::string shown(const Column& c, const std::string& cell) {
    if (c.text) return format_picture_text(c.text_picture, cell);
    if (cell.empty()) return blank_cell(c);
    // A number column holding text is read as a single and then shown through its picture.
    return shown_number(c.picture, single_value(cell));
  }
  // A cell that is only passed over still loses its leading blanks.
  static void keep(std::string& cell) { cell = without_leading_blanks(cell); }
  static std::string entered(const std::string& text) { return text; }
};

// Number cells: 0 is an empty cell.
struct NumberCells {
  static constexpr bool kNumbersOnly = true;
  // 0 is offered as an empty field, any other value as trimmed number text.
  static std::string offered(float v) { return v == 0 ? std::string() : trimmed_number_text(v); }
  static std::string shown(const Column& c, float v) { return v == 0 ? blank_cell(c) : shown_number(c.picture, v); }
  static void keep(float&) {}
  static float entered(const std::string& text) { return single_value(text); }
};

// T is the cell type; Kind supplies offering, showing, keeping and storing for it.
template <class T, class Kind>
class Grid {
 public:
  // Every argument is held by reference, so all of them must outlive run().
  Grid(const GridVariant& v, GridSettings& s, const GridTexts& t, GridTable<T>& cells, FKeyLabels& labels,
       const GridHooks& h, int n, int rows)
      : v_(v), s_(s), t_(t), cells_(cells), labels_(labels), h_(h), n_(n), rows_(rows) {}

  KeyName run() {
    // CoverArea 2 selects the large layout; W_ and H_ are the pixels of one text cell.
    const bool large = CoverArea == 2;
    W_ = large ? 10 : 8;
    H_ = large ? 22 : 18;
    // The highlight needs its flag, and first_column equal to columns, so only the last column is
    // editable.
    highlight_ = v_.highlight_row_number && s_.first_column == s_.columns;
    // Both buffers are indexed from 1: rows for the column clipboard, columns for the row
    // clipboard.
    column_buffer_.assign(static_cast<std::size_t>(rows_) + 1, T{});
    row_buffer_.assign(static_cast<std::size_t>(n_) + 1, T{});
    set_up();

    std::string reasked;  // a refused entry, offered again
    bool reasking = false;
    for (;;) {
      const Column& col = cols_[C_];
      const std::string offered = Kind::offered(cells_(R_, C_));
      // The untouched field is the offer cut to fit width - 1 bytes. Comparing typed with it tells
      // a pass-over from an entry.
      const std::string offered_cut = offered.substr(0, cp932_fit(offered, col.width > 1 ? col.width - 1 : 0));
      draw_page();
      win().color(s_.color_base + 8);
      if (highlight_) put(s_.left + 1, s_.header_row + q_, row_number(R_));

      // While an entry is being refused, the editor gets the refused text back rather than the
      // cell.
      std::string typed = reasking ? reasked : offered;
      KeyName key;
      if (on_grid(col.x, s_.header_row + q_)) {
        win().locate(col.x, s_.header_row + q_);
        INP_EDT2(typed, col.width, -2, key);
      } else {
        // A cell whose position lies off the window is treated like the editor's "-2" answer.
        key = "-2";
      }
      if (key == "-2") {
        // The field does not fit on the screen: the grid reads the key itself.
        typed = offered_cut;
        key = wait_key_name();
      }

      // Only a changed entry is checked. With picture "###.##" the limit is 100, so 100 is refused
      // and 99.99 is stored.
      const bool too_wide =
          typed != offered_cut && (Kind::kNumbersOnly || !col.text) && std::fabs(text_value(typed)) >= col.limit;
      // Too wide for the column: asked again, and the help line says why. Only F2 (discard,
      // when it ends the editor) gets through; the entry is then dropped.
      if (too_wide && !(key == "F2" && end_flag(2) == -1)) {
        win().beep();
        tell_too_wide(true);
        reasked = typed;
        reasking = true;
        // Skips storing, the hooks, moving and clamping, so the same cell is asked again.
        continue;
      }
      tell_too_wide(false);
      reasking = false;
      // A too-wide entry that got through with F2 is not stored, and the cell keeps its old value.
      if (!too_wide) {
        if (typed == offered_cut) {
          Kind::keep(cells_(R_, C_));  // only passed over: nothing is cut
        } else {
          cells_(R_, C_) = Kind::entered(typed);
        }
        // The hook also runs for a cell that was only passed over.
        if (h_.stored) h_.stored(R_, C_);
      }

      // The hook sees the key first and may change it; the grid then acts on the changed key.
      if (h_.on_key) {
        GridKeyAction a = h_.on_key(key);
        if (a == GridKeyAction::End) return key;
        // Stay and Rebuild skip the clamp; Rebuild puts the cursor on the first editable cell of
        // row 1.
        if (a == GridKeyAction::Stay) continue;
        if (a == GridKeyAction::Rebuild) {
          set_up();
          continue;
        }
      }
      // ESC always ends, whatever the flags.
      if (key == "ESC") return key;
      if (key == "F1" || key == "F2" || (key == "F11" && v_.f11_ends_like_f1)) {
        // When the flag is not -1 the key does nothing but clamp.
        if (end_flag(key == "F2" ? 2 : 1) == -1) return key;
      } else if (key == "RET" && s_.direction != 0) {
        next_row();
      } else if (key == "RET" || key == "RIGHT") {
        along_row();
      } else if (key == "LEFT") {
        // LEFT from column 1 wraps to the last column of the previous row. From row 1 it is held
        // by clamp with a beep.
        if (C_ != 1) {
          --C_;
        } else {
          C_ = n_;
          previous_row();
        }
      } else if (key == "DOWN") {
        next_row();
      } else if (key == "UP") {
        previous_row();
      } else if (key == "SUP") {
        // With p = 10, SUP at R = 10, q = 10 gives q = 19 and R = 19. Clamp cuts q to 10, so the
        // page shows rows 10..19 and one row of the old page stays in view.
        q_ += page_step_, R_ += page_step_;
      } else if (key == "SDOWN") {
        q_ -= page_step_, R_ -= page_step_;
      } else if (key == "F3") {
        toggle_direction();
      } else if (clipboard_key(key)) {
        continue;
      }
      clamp();
    }
  }

 private:
  // Set-up: cover, key bar, title, help lines, clamps, columns and frame; cursor on the first cell.
  void set_up() {
    Window& w = win();
    COVERSCREEN();
    // Labels reach index 12, so indices 3..11 can always be written.
    if (labels_.size() < 13) labels_.resize(13);
    if (v_.direction_in_label) {
      labels_[3] = s_.direction == 0 ? "Inp→" : "Inp↓";
    } else {
      labels_[3] = "Inp";
    }
    static const char* const kLabels[] = {"Rcopy", "Rpste", "Rcut", " CUT", "COPY", "PASTE", " INS"};
    for (int i = 0; i < 7; ++i) labels_[4 + i] = kLabels[i];
    // The hook may overwrite any label the grid just set.
    if (h_.labels) h_.labels(labels_);
    // KEY_DEF gets 1, 2 or 3 for three, four or five help lines.
    KEY_DEF(v_.help_lines - 2, labels_);
    if (v_.help_lines == 5 && CoverArea == 2) {
      // The large layout's bar frames four lines only; reach up to the first of five.
      w.fill_box(83, 349, 185, 371, 13);
      w.text(81, 351, "《 解  説 》", 0);
      w.box(185, 349, 771, 460, 13);
    }
    if (h_.backdrop) h_.backdrop();

    w.show_cursor(false);
    const int title_col = CoverArea == 2 ? 8 : 15;
    w.color(4);
    put(title_col, 1, "【");
    w.color(7);
    w.print(" " + t_.title, PrintEnd::Semicolon);
    w.color(4);
    w.print(" 】", PrintEnd::Semicolon);

    w.color(7);
    // The help lines always end on row 20: three lines take rows 18..20.
    const int first_help_row = 21 - v_.help_lines;
    // Help texts beyond help_lines are ignored, and empty ones are not printed.
    for (int i = 0; i < v_.help_lines && i < static_cast<int>(t_.help.size()); ++i)
      if (!t_.help[i].empty()) put(19, first_help_row + i, t_.help[i]);
    // The screen was just covered, so any refusal message is gone.
    told_ = false;

    // These clamps are written back into the caller's settings.
    if (s_.page_rows > rows_) s_.page_rows = rows_;
    if (s_.page_rows < 1) s_.page_rows = 1;
    if (s_.first_column > n_ || s_.first_column < 1) s_.first_column = 1;
    p_ = s_.page_rows;
    // Paging moves p - 1 rows, so one row stays in view.
    page_step_ = p_ - 1;

    cols_.assign(static_cast<std::size_t>(n_) + 1, Column{});
    int x = s_.left + 6;
    for (int k = 1; k <= n_; ++k) {
      Column& c = cols_[k];
      c.picture = text_at(t_.pictures, k);
      c.width = static_cast<int>(c.picture.size());
      c.text = c.picture.find('&') != std::string::npos;
      c.text_picture = c.width > 3 ? " &" + std::string(c.width - 3, ' ') + "&" : " &  &";
      float scale = 1;
      // Only the limit is kept; the scale is discarded.
      INP_FORMXX(c.picture, scale, c.limit);
      c.x = x;
      x += c.width;
    }
    if (h_.beside) h_.beside();
    draw_frame(x);

    R_ = 1;
    q_ = 1;
    C_ = s_.first_column;
  }

  // The last help line gives way to the reason of a refused entry, and comes back after it.
  void tell_too_wide(bool on) {
    // Redraws only when the state changes.
    if (on == told_) return;
    told_ = on;
    Window& w = win();
    const int last = v_.help_lines - 1;
    const std::string help = last < static_cast<int>(t_.help.size()) ? t_.help[last] : std::string();
    // Blanks as wide as the longer of the two texts, so no tail of either remains.
    put(19, 20, std::string(std::max(help.size(), std::string(kTooWide).size()), ' '));
    w.color(on ? 6 : 7);
    put(19, 20, on ? std::string(kTooWide) : help);
  }

  void draw_frame(int right_col) {
    Window& w = win();
    const int m = s_.left, r = s_.header_row, p = p_;
    // Pixel corners: three pixels left of the row-number column, and from the header row down over
    // p data rows.
    const int x0 = (m + 1) * W_ - 3;
    int x1 = right_col * W_;
    // Under Widening, five-digit row numbers need the frame two text columns wider.
    if (v_.row_numbers == RowNumbers::Widening && rows_ >= kWideRowCount) x1 += 2 * W_;
    const int y0 = r * H_ - 2, y1 = (r + p + 1) * H_;
    w.box(x0, y0, x1, y1, 15);
    w.line(x0, (r + 1) * H_, x1, (r + 1) * H_, 15);
    // Fills the header band in colour 3.
    w.fill_box(x0 + 1, y0 + 1, x1 - 1, y0 + H_ + 1, 3);
    // Thin separators between data rows; the line under the header is drawn in colour 15.
    for (int i = 1; i <= p - 1; ++i) w.line(x0, (r + 1 + i) * H_, x1, (r + 1 + i) * H_, 1);
    w.color(6);
    put(m + 1, r, " NO.");
    for (int k = 1; k <= n_; ++k) {
      w.line(cols_[k].x * W_, y0, cols_[k].x * W_, y1, 15);
      put(cols_[k].x + 1, r, text_at(t_.headers, k));
    }
  }

  void draw_page() {
    Window& w = win();
    w.show_cursor(false);
    w.color(7);
    // The page's first table row; page row q shows row R.
    const int first = R_ - q_ + 1;
    for (int i = 1; i <= p_; ++i) {
      const int row = first + i - 1, y = s_.header_row + i;
      put(s_.left + 1, y, row_number(row));
      for (int k = 1; k <= n_; ++k) put(cols_[k].x, y, Kind::shown(cols_[k], cells_(row, k)));
    }
  }

  std::string row_number(int row) const {
    // Widening "#### "/"##### "; Four "#### "/"#####"; Bare "####"/"#####"; the wider form is used
    // from 10000 rows.
    const bool wide = rows_ >= kWideRowCount;
    const char* picture = "#### ";
    if (v_.row_numbers == RowNumbers::Widening) {
      picture = wide ? "##### " : "#### ";
    } else if (wide) {
      picture = "#####";
    } else if (v_.row_numbers == RowNumbers::Bare) {
      picture = "####";
    }
    return format_picture(picture, row);
  }

  void next_row() { ++q_, ++R_; }
  void previous_row() { --q_, --R_; }

  void along_row() {
    // The last cell of the table wraps to the first editable cell of row 1 and to the first page.
    if (C_ == n_ && R_ == rows_) {
      C_ = s_.first_column, R_ = 1, q_ = 1;
    } else if (C_ != n_) {
      ++C_;
    } else {
      C_ = s_.first_column;
      // At a row's end, the cursor goes to the first editable column of the next row.
      next_row();
    }
  }

  // The column, then the page row silently, then the row; a beep for each held at an edge.
  void clamp() {
    if (C_ < s_.first_column || C_ > n_) {
      C_ = std::clamp(C_, s_.first_column, n_);
      win().beep();
    }
    // The page row is held without a beep.
    q_ = std::clamp(q_, 1, p_);
    if (R_ < 1 || R_ > rows_) {
      R_ = std::clamp(R_, 1, rows_);
      win().beep();
    }
    // Keep the page inside the table (first shown row within 1..N - p + 1).
    const int first = std::clamp(R_ - q_ + 1, 1, rows_ - p_ + 1);
    q_ = R_ - first + 1;
  }

  void toggle_direction() {
    Window& w = win();
    const bool large = CoverArea == 2;
    // Pixel box of label 3 in each layout, redrawn to show the new direction.
    const int bx1 = large ? 215 : 150, by1 = large ? 469 : 396, bx2 = large ? 267 : 198, by2 = large ? 487 : 414;
    const int tx = large ? 217 : 152, ty = large ? 470 : 397;
    if (s_.direction == 0) {
      w.fill_box(bx1, by1, bx2, by2, 11);
      w.text(tx, ty, "Inp↓", 0);
      s_.direction = 1;
    } else if (s_.direction == 1) {
      w.fill_box(bx1, by1, bx2, by2, 13);
      w.text(tx, ty, "Inp→", 0);
      s_.direction = 0;
    } else {
      // Any other direction value is reset to 0 without redrawing the label.
      s_.direction = 0;
    }
  }

  // F4..F10; true when the key was one of them (the cursor stays, no clamps).
  bool clipboard_key(const KeyName& key) {
    const int col = C_;
    // F4 copies the current column into the column buffer; F6 also empties it.
    if (key == "F4" || key == "F6") {
      for (int i = 1; i <= rows_; ++i) column_buffer_[i] = cells_(i, col);
      if (key == "F6")
        for (int i = 1; i <= rows_; ++i) cells_(i, col) = T{};
      return true;
    }
    if (key == "F5") {
      for (int i = 1; i <= rows_; ++i) cells_(i, col) = column_buffer_[i];
      return true;
    }
    if (key != "F7" && key != "F8" && key != "F9" && key != "F10") return false;
    // While the rule applies, F7..F10 are swallowed and do nothing.
    if (v_.row_keys_need_first_column_1 && s_.first_column != 1) return true;
    const int from = v_.whole_row_keys ? 1 : s_.first_column;
    if (key == "F7" || key == "F8") {
      // F7 and F8 copy the cursor row's moved columns into the row buffer.
      for (int c = from; c <= n_; ++c) row_buffer_[c] = cells_(R_, c);
    }
    if (key == "F7") {
      // F7 moves the rows below up by one and empties the last row.
      for (int k = R_ + 1; k <= rows_; ++k)
        for (int c = from; c <= n_; ++c) cells_(k - 1, c) = cells_(k, c);
      for (int c = from; c <= n_; ++c) cells_(rows_, c) = T{};
    } else if (key == "F9" || key == "F10") {
      // F9 and F10 shift down from the bottom so nothing is overwritten before it is moved; the
      // last row's content is lost.
      for (int k = rows_; k >= R_ + 1; --k)
        for (int c = from; c <= n_; ++c) cells_(k, c) = cells_(k - 1, c);
      for (int c = from; c <= n_; ++c) cells_(R_, c) = key == "F9" ? row_buffer_[c] : T{};
    }
    return true;
  }

  // A flag missing from end_flags counts as 0.
  int end_flag(int i) const { return i < static_cast<int>(s_.end_flags.size()) ? s_.end_flags[i] : 0; }

  static std::string text_at(const std::vector<std::string>* v, int i) {
    // A null vector or a short one gives an empty text.
    return v && i < static_cast<int>(v->size()) ? (*v)[i] : std::string();
  }

  static bool on_grid(int col, int row) { return col >= 0 && row >= 0 && col < win().cols() && row < win().rows(); }

  // Prints at a text position; a position off the grid prints nothing.
  static void put(int col, int row, const std::string& text) {
    if (on_grid(col, row)) win().print_at(col, row, text);
  }

  const GridVariant& v_;
  GridSettings& s_;
  const GridTexts& t_;
  GridTable<T>& cells_;
  FKeyLabels& labels_;
  const GridHooks& h_;
  const int n_, rows_;
  // Pixels per text column and per text row, reset by run() for the layout.
  int W_ = 8, H_ = 18;
  int p_ = 1, page_step_ = 0;
  bool highlight_ = false;
  bool told_ = false;  // the help line tells why the entry was refused
  std::vector<Column> cols_;
  std::vector<T> column_buffer_, row_buffer_;
  // R_ is the table row, C_ the column and q_ the row within the page, 1..p.
  int R_ = 1, C_ = 1, q_ = 1;
};

template <class T, class Kind>
void run_table(const GridVariant& v, GridSettings& s, const GridTexts& t, GridTable<T>& cells, FKeyLabels& labels,
               KeyName& key, const GridHooks& h) {
  // With columns of 0 or 25, n becomes 1 or 19.
  const int n = std::clamp(s.columns, 1, kMaxColumns);
  GridTable<T> scratch;
  GridTable<T>* table = &cells;
  // The caller's cells are not touched when there are no rows.
  if (s.rows < 1) {
    scratch.resize(1, n);  // no rows: one empty row is shown, and nothing is kept
    table = &scratch;
  } else if (cells.rows() < s.rows || cells.cols() < n) {
    // Grows the table to fit and never shrinks it; the caller's extra rows and columns stay.
    cells.resize(std::max(cells.rows(), s.rows), std::max(cells.cols(), n));
  }
  Grid<T, Kind> grid(v, s, t, *table, labels, h, n, std::max(s.rows, 1));
  key = grid.run();
}

}  // namespace

void run_grid(const GridVariant& v, GridSettings& s, const GridTexts& t, GridCells& cells, FKeyLabels& labels,
              KeyName& key, const GridHooks& h) {
  run_table<std::string, TextCells>(v, s, t, cells, labels, key, h);
}

void run_grid(const GridVariant& v, GridSettings& s, const GridTexts& t, GridNumbers& cells, FKeyLabels& labels,
              KeyName& key, const GridHooks& h) {
  run_table<float, NumberCells>(v, s, t, cells, labels, key, h);
}

void INP_FORMXX(const std::string& picture, float& scale, float& limit) {
  // " ####" becomes "####", giving L = 4, scale 1 and limit 1000.
  const std::string t = trim_blanks(picture);
  const int L = static_cast<int>(t.size());
  const std::size_t dot = t.find('.');
  if (dot == std::string::npos) {
    scale = 1;
    limit = static_cast<float>(std::pow(10.0, L - 1));
  } else {
    // j counts the bytes up to and including the point. "###.##" gives j = 4, so scale is 10^2 and
    // limit is 10^2.
    const int j = static_cast<int>(dot) + 1;
    scale = static_cast<float>(std::pow(10.0, L - j));
    limit = static_cast<float>(std::pow(10.0, j - 2));
  }
}

}  // namespace kov
