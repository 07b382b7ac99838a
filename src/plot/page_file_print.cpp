// Page-file printing (PRINTER_OUT3): the tagged lines of a data-sheet page file placed on
// printer pages by a fixed arithmetic in 0.1 mm.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/files.h"
#include "plot/print_procedures.h"
#include "plot/print_replay.h"

namespace kov {

namespace {

constexpr float kLeft = 300;  // left end of the rules; texts start one unit right of it
constexpr float kTop = 220;

std::vector<std::string> read_lines(const std::string& path) {
  int n = free_file_number();
  open_file(path, n, FileMode::Input);
  std::vector<std::string> lines;
  try {
    while (!at_end_of_file(n)) lines.push_back(read_line(n));
  } catch (...) {
    close_file(n);
    throw;
  }
  close_file(n);
  return lines;
}

// True when the text holds the needle starting on a character (not on a second byte).
bool contains_on_character(const std::string& text, const std::string& needle) {
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    if (!cp932_is_trail(text, at)) return true;
  return false;
}

// A page start whose fifth and sixth following lines both hold "───" is followed by one rule
// in place of the six lines after it.
std::vector<std::string> collapse_ruled_heads(const std::vector<std::string>& lines) {
  static const std::string kRule = "───";
  auto line_at = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.push_back(lines[i]);
    if (lines[i].compare(0, 3, "PGS") == 0 && contains_on_character(line_at(i + 5), kRule) &&
        contains_on_character(line_at(i + 6), kRule)) {
      out.push_back("LIN     ");
      i += 6;
    }
  }
  return out;
}

// The page number of a "PGE" or "DTE" text, rounded to the nearest 16-bit integer.
int page_number(const std::string& text) {
  double v = std::nearbyint(text_value(text));
  return static_cast<int>(std::clamp(v, -32768.0, 32767.0));
}

std::string after_five(const std::string& s) { return s.size() > 5 ? s.substr(5) : std::string(); }

class PageFilePrinter {
 public:
  PageFilePrinter(Printer& p, const std::string& title, const std::string& caption, float rule_width,
                  int lines_per_page, int points)
      : p_(p), title_(after_five(title)), caption_(after_five(caption)), width_(rule_width),
        lines_per_page_(lines_per_page), c_(static_cast<float>(points) * 25.0f / 72.0f) {}

  // Returns false after a document end.
  bool take(const std::string& line) {
    std::string tag = line.substr(0, 3), text = after_five(line);
    if (tag == "PGS") {
      if (state_ == State::St) {
        p_.start_page();
        p_.set_line_width(3);
        text_at(kLeft + 1, kTop - 30 * c_, title_);
        state_ = State::Ed;
      } else {
        state_ = State::Error;
      }
    } else if (tag == "CAP") {
      rule_at(kTop + 5 * c_);
      p_.print_line();
      text_at(kLeft + 1, kTop - 10 * c_, caption_);
    } else if (tag == "DAT") {
      ++n_;
      text_at(kLeft + 1, row_top(n_), text);
    } else if (tag == "LIN") {
      if (state_ == State::Ed) {
        ++n_;
        rule_at(row_top(n_) + 5 * c_);
      } else {
        state_ = State::Ed;
      }
    } else if (tag == "PGE") {
      if (state_ == State::Ed) {
        end_page(text);
        n_ = 0;
        state_ = State::St;
      }
    } else if (tag == "DTE") {
      end_page(text);
      return false;
    }
    return true;
  }

 private:
  enum class State { St, Ed, Error };

  float row_top(int n) const { return kTop + static_cast<float>(n) * (10 * c_); }

  void rule_at(float y) { p_.line(kLeft, y, kLeft + width_, y); }

  // A white dot one unit left of the text's corner places the text position.
  void text_at(float x, float y, const std::string& text) {
    p_.line(x - 1, y, x, y, 15);
    p_.print_line(text);
  }

  void end_page(const std::string& text) {
    ++n_;
    rule_at(row_top(n_) + 5 * c_);
    float x = kLeft + width_ / 2 - 50 + 1;
    float y = kTop + static_cast<float>(lines_per_page_ + 10) * (10 * c_) + 5 * c_ + 10 * c_;
    // The footer is kept on the paper where the arithmetic puts it below the printable area.
    y = std::min(y, static_cast<float>(p_.page_height() - p_.line_height()));
    text_at(x, y, "- " + std::to_string(page_number(text)) + " -");
    p_.end_page();
  }

  Printer& p_;
  std::string title_, caption_;
  float width_;
  int lines_per_page_;
  float c_;
  State state_ = State::St;
  int n_ = 0;
};

}  // namespace

void PRINTER_OUT3(const std::string& folder, const std::string& file_name, const std::string& printer_name,
                  const std::string& title, const std::string& caption, float rule_width, int lines_per_page,
                  int points) {
  std::vector<std::string> lines = collapse_ruled_heads(read_lines(folder + file_name));
  Printer& p = printer();
  p.reset();
  p.open(printer_name);
  p.start_document("PRINT");
  p.set_font_face(kPrintFontFace);
  p.set_font_size(points);
  PageFilePrinter pages(p, title, caption, rule_width, lines_per_page, points);
  std::size_t n = 0;
  for (const auto& line : lines) {
    print_detail::keep_window_alive(++n);
    if (!pages.take(line)) break;
  }
  p.end_document();
  p.close();
  print_detail::keep_window_alive(0);
}

}  // namespace kov
