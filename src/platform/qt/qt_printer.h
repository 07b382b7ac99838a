// The printer service on Qt: QPrinter on the system's default (or a named) printer; where no
// printer is configured, each document becomes a PDF file in the PRINTOUT folder, named by
// date, time and a counter. The painter is never scaled: 0.1 mm units are converted.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/printer.h"

namespace kov {

class QtPrinter : public Printer {
 public:
  enum class Mode { SystemOrPdf, PdfOnly };
  // pdf_folder: where PDF files go (the program folder's PRINTOUT). Needs a QApplication.
  explicit QtPrinter(std::filesystem::path pdf_folder, Mode mode = Mode::SystemOrPdf);
  ~QtPrinter() override;

  // Called with the path of each PDF file written.
  std::function<void(const std::filesystem::path&)> on_pdf_written;
  const std::filesystem::path& last_pdf() const { return last_pdf_; }

  double text_width(std::string_view cp932) override;

 protected:
  bool is_default_printer(std::string_view name) const override;
  bool run_setup_dialog(PageSetup& setup) override;
  bool run_print_dialog(PageRange& range, std::string& printer_name, PageSetup& setup) override;
  void device_open(const std::string& printer_name) override;
  void device_begin_document(const std::string& name, const PageSetup& setup) override;
  void device_begin_page(int number) override;
  void device_end_document() override;
  void device_wait_cursor(bool on) override;
  std::pair<double, double> printable_mm(const PageSetup& setup) const override;

  void draw_line(Point a, Point b, const Stroke& s) override;
  void draw_box(Point a, Point b, const Stroke& s, bool filled) override;
  void draw_arc(Point centre, int rx, int ry, double start_deg, double span_deg, const Stroke& s) override;
  void draw_text(Point top_left, std::string_view cp932, const Stroke& s) override;
  void draw_image(Point a, Point b, const Bitmap& picture) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  std::filesystem::path folder_, last_pdf_;
  Mode mode_;
};

}  // namespace kov
