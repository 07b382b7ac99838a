// A printer for tests: every call is logged as a text line (positions in whole 0.1 mm units,
// texts as cp932 bytes in double quotes), nothing is printed. Each byte of a text is half a
// character cell (line_height) wide.
#pragma once

#include <string>
#include <vector>

#include "platform/printer.h"

namespace kov {

class RecordingPrinter : public Printer {
 public:
  std::vector<std::string> log;
  // The log, one line per call, each ended by "\n".
  std::string log_text() const;
  void clear_log() { log.clear(); }

  // What the dialogs answer.
  bool setup_dialog_answer = false;
  PageSetup setup_dialog_choice;
  bool print_dialog_answer = false;
  std::string print_dialog_printer;
  // Printers that open() knows besides the default one ("" always works).
  std::vector<std::string> printers;
  std::string default_printer_name = "default";

  double text_width(std::string_view cp932) override;

 protected:
  bool tracing() const override { return true; }
  void trace(const std::string& line) override { log.push_back(line); }
  bool is_default_printer(std::string_view name) const override;
  bool run_setup_dialog(PageSetup& setup) override;
  bool run_print_dialog(PageRange& range, std::string& printer_name, PageSetup& setup) override;
  void device_open(const std::string& name) override;
  void draw_line(Point, Point, const Stroke&) override {}
  void draw_box(Point, Point, const Stroke&, bool) override {}
  void draw_arc(Point, int, int, double, double, const Stroke&) override {}
  void draw_text(Point, std::string_view, const Stroke&) override {}
  void draw_image(Point, Point, const Bitmap&) override {}
};

}  // namespace kov
