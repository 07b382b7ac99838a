// Text-file listing printing (PRINTER_OUT0, PRINTER_OUT1): every line of a text file one
// printed line, a fixed number of lines a page between double rules, numbered pages.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/files.h"
#include "plot/print_procedures.h"
#include "plot/print_replay.h"

namespace kov {

namespace {

constexpr float kRight = 1900;  // right end of the rules
constexpr float kTopRules[2] = {160, 170};
constexpr float kBottomRules[2] = {2622, 2632};

struct ListingLayout {
  int lines_per_page;  // N
  int indent;          // a
  int footer_blanks;   // f
};

// The counts of a font size, each rounded down from the character height c: lines a page (room
// for a pitch of 1.05 c between the rules), indent blanks up to the rules' left end, footer
// blanks. A size below one point counts as one, so nothing is divided by zero, and the counts
// never go below what a page can use.
ListingLayout listing_layout(int points, float left) {
  float c = static_cast<float>(std::max(points, 1)) * 25.0f / 72.0f;
  double cd = c;
  int n = static_cast<int>(std::floor(2452 / cd / 10.5)) - 1;
  int a = 2 + static_cast<int>(std::floor(left / cd / 5));
  int b = static_cast<int>(std::floor(1900 / cd / 5)) - 2;
  int f = static_cast<int>(std::floor((b - a) / 2.0)) - 13;
  return {std::max(n, 1), a, std::max(f, 0)};
}

struct ListingStyle {
  float left;                 // left end of the rules
  bool titled;                // PRINTER_OUT0
  const std::string* title;   // printed at (1700, 125)
  std::string footer_middle;  // between the footer blanks and "- p -"
  int text_blanks;            // blanks after the indent of every text line
};

void rule_pair(Printer& p, float left, const float (&ys)[2]) {
  for (float y : ys) p.line(left, y, kRight, y);
}

void print_listing(const std::string& path, const std::string& printer_name, int points, const ListingStyle& style) {
  Printer& p = printer();
  p.reset();
  int file = free_file_number();
  open_file(path, file, FileMode::Input);
  try {
    p.open(printer_name);
    p.start_document("PRINT");
    p.set_font_face(kPrintFontFace);
    p.set_font_size(points);
    const ListingLayout layout = listing_layout(points, style.left);
    const std::string indent(static_cast<std::size_t>(layout.indent + style.text_blanks), ' ');
    int printed = 0, page = 0;
    bool page_open = false;
    auto end_page = [&] {
      ++page;
      rule_pair(p, style.left, kBottomRules);
      p.print_line();
      p.print_line(std::string(static_cast<std::size_t>(layout.footer_blanks), ' ') + style.footer_middle + "- " +
                   std::to_string(page) + " -");
      p.end_page();
      page_open = false;
    };
    while (!at_end_of_file(file)) {
      if (!page_open) {
        p.start_page();
        if (style.titled) {
          p.set_line_width(1);
          p.line(1700, 125, 1700, 125);
          p.set_line_width(3);
          p.print_line(*style.title);
        } else {
          p.set_line_width(3);
        }
        rule_pair(p, style.left, kTopRules);
        p.print_line();
      }
      page_open = true;
      ++printed;
      print_detail::keep_window_alive(static_cast<std::size_t>(printed));
      p.print_line(indent + read_line(file));
      if (printed % layout.lines_per_page == 0) end_page();
    }
    close_file(file);
    if (page_open) end_page();
    p.end_document();
    p.close();
    print_detail::keep_window_alive(0);
  } catch (...) {
    if (file_is_open(file)) close_file(file);
    throw;
  }
}

}  // namespace

void PRINTER_OUT0(const std::string& folder, const std::string& file_name, const std::string& title,
                  const std::string& printer_name, int points) {
  print_listing(folder + file_name, printer_name, points, {100, true, &title, std::string(20, ' '), 7});
}

void PRINTER_OUT1(const std::string& folder, const std::string& file_name, const std::string& printer_name,
                  int points) {
  print_listing(folder + file_name, printer_name, points,
                {180, false, nullptr, "*** Qelt ***     " + file_name + "     ", 0});
}

}  // namespace kov
