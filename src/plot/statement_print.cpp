// Quantity and cost statement printing (PRINTER_OUT2): one page of one or two framed blocks,
// each with its caption, title, conditions and a ruled table of up to thirteen items.
#include <string>

#include "platform/window.h"
#include "plot/print_procedures.h"
#include "plot/print_replay.h"
#include "plot/statement_number.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// Page units of 0.1 mm: each frame is 165 x 110 mm, and its left edge lies 24.5 mm from the left
// of the printable area.
constexpr float kLeft = 245;
constexpr float kWidth = 1650, kHeight = 1100;
constexpr float kColumns[6] = {250, 540, 640, 790, 940, 1120};  // C1..C6 from the left edge

// A white dot at the anchor places the text position; the text follows in the size asked.
void text_at(Printer& p, float x, float y, int points, const std::string& text) {
  p.set_font_size(points);
  p.line(x, y, x, y, 15);
  p.print(text);
}

// Length in characters, a double-byte character counting as one.
std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  // A lead byte followed by another byte counts with it as one character; a lead byte at the very
  // end counts alone.
  for (std::size_t i = 0; i < s.size(); ++i, ++n)
    if (is_lead_byte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ++i;
  return n;
}

void draw_block(Printer& p, const StatementBlock& block, float top) {
  const float L = kLeft, T = top;
  float C[6];
  for (int k = 0; k < 6; ++k) C[k] = L + kColumns[k];
  // Rule 1 lies 260 below the top, under the column headings at 280; rule 14 lies at 1040, so the
  // last item band is closed by the frame at 1100. Item r prints 80 below rule r, which is 20
  // below rule r + 1.
  auto row_line = [&](int k) { return T + 200 + 60 * static_cast<float>(k); };

  p.set_line_width(5);
  p.line(L, T, L + kWidth, T);
  p.line(L + kWidth, T, L + kWidth, T + kHeight);
  p.line(L + kWidth, T + kHeight, L, T + kHeight);
  p.line(L, T + kHeight, L, T);
  p.set_line_width(3);
  // Column rules start at rule 1, so the caption, title and conditions above the table span the
  // full width.
  for (float x : C) p.line(x, T + 260, x, T + kHeight);
  p.set_line_width(3);
  for (int k = 1; k <= 14; ++k) p.line(L, row_line(k), L + kWidth, row_line(k));

  text_at(p, L + 1270, T + 10, 9, "＜条件＞");
  text_at(p, L + 10, T + 280, 10, "  名  　称");
  text_at(p, C[0] + 10, T + 280, 10, "  　規　　格");
  text_at(p, C[1] + 10, T + 280, 10, "単位");
  text_at(p, C[2] + 10, T + 280, 10, " 数　量");
  text_at(p, C[3] + 10, T + 280, 10, " 単　価");
  text_at(p, C[4] + 10, T + 280, 10, " 金　 額");
  text_at(p, C[5] + 10, T + 280, 10, "    　　摘　　　　要");
  text_at(p, L + 420, T + 110, 12, block.title);
  text_at(p, L + 10, T + 110, 10, block.caption);
  for (int c = 1; c <= 4; ++c) text_at(p, L + 1270, T + 20 + 50 * static_cast<float>(c), 8, block.conditions[c - 1]);

  p.set_line_width(1);
  for (int r = 1; r <= 13; ++r) {
    const StatementItem& item = block.items[r - 1];
    // An empty name ends the table, and any filled items after it are not printed.
    if (item.name.empty()) break;
    const float H = row_line(r);
    text_at(p, L + 10, H + 80, 10, item.name);
    text_at(p, C[0] + 10, H + 83, 7, item.grade);
    // A unit of one character is indented 30 instead of 10.
    text_at(p, C[1] + (characters(item.unit) == 1 ? 30 : 10), H + 80, 9, item.unit);
    // e.g. the quantity text "1234.5" prints as "1,234.50".
    text_at(p, C[2] + 10, H + 80, 9, format_grouped("#,###.##", statement_value(item.quantity)));
    text_at(p, C[3] + 2, H + 80, 9, format_grouped("#,###,###", statement_value(item.unit_price)));
    text_at(p, C[4] + 10, H + 80, 9, format_grouped("##,###,###", statement_value(item.amount)));
    text_at(p, C[5] + 5, H + 83, 7, item.remarks);
  }
}

}  // namespace

void PRINTER_OUT2(const std::string& printer_name, std::string& font_name, int block_switch, int page,
                  const std::array<StatementBlock, 2>& blocks) {
  win().print(format_picture(" デ－タリード　＆　プリント中  (###)", page));
  if (font_name.empty()) font_name = kPrintFontFace;
  Printer& p = printer();
  p.reset();
  p.open(printer_name);
  p.start_document("PRINT");
  p.set_font_face(font_name);
  p.start_page();
  // The blocks start 250 and 1550 down and are each 1100 tall, which leaves 200 between them; the
  // page number at 2800 lies below the second block.
  draw_block(p, blocks[0], 250);
  if (block_switch != 1) draw_block(p, blocks[1], 1550);
  p.set_font_size(10);
  p.set_line_width(2);
  p.line(1000, 2800, 1000, 2800, 15);
  p.print(" - " + std::to_string(page) + " -");
  p.end_page();
  p.end_document();
  p.close();
  // Step 0 always pumps the window once after the page is sent.
  print_detail::keep_window_alive(0);
}

}  // namespace kov
