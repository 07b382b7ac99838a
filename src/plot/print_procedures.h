// The printing procedures: page files and text listings on the printer, the display list
// GRAPH.$$$ replayed onto one printer page (or the main window), the quantity and cost
// statement, and the colour fills and bitmap colours of the main window.
//
// Printer positions are units of 0.1 mm from the top-left corner of the printable area,
// y downward. Every printing procedure prints one document on the program's printer.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/window.h"

namespace kov {

// ---- Settings of the graph replays ----
inline float GraphTextBase = 50;  // font size of a replayed text = INT(height * 72 / base)
inline std::string PrintSetupFlag;  // "ON": graph printing sets A4 and the orientation itself
inline std::string PrintDocName;    // document name of graph printing ("" = "GRAPH")
// Puts the three back to their start values (tests).
void reset_print_state();

// The face every printing procedure asks for.
inline constexpr const char* kPrintFontFace = "ＭＳ ゴシック";

// ---- Page files ----
// Prints folder + file_name, a page file of tagged lines ("PGS", "CAP", "LIN", "DAT", "PGE",
// "DTE"): rows down from y 220 at a pitch of 10c (c = points * 25 / 72), rules rule_width
// long, the title (less its first five bytes) above every page and the page number under it,
// placed by lines_per_page.
void PRINTER_OUT3(const std::string& folder, const std::string& file_name, const std::string& printer_name,
                  const std::string& title, const std::string& caption, float rule_width, int lines_per_page,
                  int points);

// ---- Text listings ----
// Every line of folder + file_name as one printed line, a fixed number of lines a page
// between double rules, the page number under them; PRINTER_OUT0 with a title at the top
// right, PRINTER_OUT1 with a wider margin and the file name in the footer.
void PRINTER_OUT0(const std::string& folder, const std::string& file_name, const std::string& title,
                  const std::string& printer_name, int points);
void PRINTER_OUT1(const std::string& folder, const std::string& file_name, const std::string& printer_name,
                  int points);

// ---- Graph replays of folder + stem + ".$$$" onto one page ----
// GRAPHIC_OUT3: fixed origin 25 mm across and 270 mm down, window 165 x 255 mm.
// GRAPHIC_OUT2: centred in 145 x 245 mm. GRAPHIC_OUT1: centred, enlarged by 1.25 and shifted,
// on the default printer, with the page set by PrintSetupFlag or the set-up dialog.
// Everything prints black. A missing list, or one that cannot be read, raises its error.
void GRAPHIC_OUT1(const std::string& folder, const std::string& stem, const std::string& printer_name);
void GRAPHIC_OUT2(const std::string& folder, const std::string& stem, const std::string& printer_name);
void GRAPHIC_OUT3(const std::string& folder, const std::string& stem, const std::string& printer_name);

// In the display list's own colours, centred in a portrait (orientation 1) or landscape
// window. setup_flag: 0 shows the printer set-up dialog; GRAPHIC_OUTX sets it to 1 when
// PrintSetupFlag is "ON" (A4, no dialog), else 0. With PlotDevice "BITMAP" it hands the job
// to BITMAP_OUT, which leaves the page set-up to the flag as passed.
void GRAPHIC_OUTX(const std::string& folder, const std::string& stem, const std::string& unused, int orientation,
                  int& setup_flag);
void BITMAP_OUT(const std::string& folder, const std::string& stem, const std::string& unused, int orientation,
                int setup_flag);

// ---- Form-event drawing ----
// Draws GRAPH.$$$ of the current folder in black onto the target (0.1 mm), in the window of
// the orientation that TEMP.$$$ begins with (1 portrait, else landscape).
void FE_DRAWGRP(Canvas& target);
// Set-up dialog, then the print dialog; when confirmed, one page of FE_DRAWGRP in the
// document "文書" on the printer chosen, with the hourglass pointer meanwhile.
void FE_PRINT_ON(Window& w);
// FE_DRAWGRP on the main window, then FE_PRINT_ON.
void MAINFORM_START();
// The printer set-up dialog alone; its choices are not kept.
void FE_PRINTER_ON();

// ---- Quantity and cost statement ----
struct StatementItem {
  std::string name, grade, unit;
  std::string quantity, unit_price, amount;  // numeric texts
  std::string remarks;
};
struct StatementBlock {
  std::string caption, title;
  std::array<std::string, 4> conditions;
  std::array<StatementItem, 13> items;  // printed up to the first empty name
};
// One page of one or two framed blocks (block_switch 1: the first only) and the footer
// " - page -". An empty font name becomes "ＭＳ ゴシック", written back.
void PRINTER_OUT2(const std::string& printer_name, std::string& font_name, int block_switch, int page,
                  const std::array<StatementBlock, 2>& blocks);

// ---- Colour fills and bitmap colours (main window, pixels) ----
// A filled box in red, green, blue each times the factor (limited to 255 from above).
void RGB_COLOR_PR(float x1, float y1, float x2, float y2, float red, float green, float blue, float factor);
// The same with a packed colour red + 256 * green + 65536 * blue.
void HG_COLOR_PR(float x1, float y1, float x2, float y2, float colour, float factor);
// A quadrilateral of corners 1..4 in a scaled packed colour.
void HG_SQUERCOLOR_PR(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float colour,
                      float factor);
// Vertical fill segments of the quadrilateral of corners 1..4 (indices 5..8 receive copies of
// 1..4): x, the y on the chain from the leftmost to the rightmost corner and the y on the
// other edge, indices 1..count, at most 2000. The arrays grow when shorter.
inline constexpr int kMaxFillSegments = 2000;
void SQUR_FILL_1(std::vector<float>& corner_x, std::vector<float>& corner_y, std::vector<float>& seg_x,
                 std::vector<float>& seg_chain_y, std::vector<float>& seg_other_y, int& count);
// Shows folder + name + ".BMP" on the main window and reads every pixel's packed colour into
// colours[row][column] (the table grows to the picture); last_row / last_col = height / width - 1.
void BITMAPCOLORGET(const std::string& folder, const std::string& name, std::vector<std::vector<float>>& colours,
                    float& last_row, float& last_col);

}  // namespace kov
