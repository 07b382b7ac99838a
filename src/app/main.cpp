// kovfs: the program in its Qt window. It works in the current folder (the program folder);
// printed documents become PDF files in its PRINTOUT folder when no printer is configured.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "platform/cp932.h"
#include "platform/error_report.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_window.h"

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A local X display (":N", ":N.S", "unix:N") needs its socket; a remote one is left to Qt.
bool x11_display_usable(const std::string& display) {
  if (display.empty()) return false;
  auto colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return true;
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists("/tmp/.X11-unix/X" + number, ec);
}

bool wayland_display_usable(const std::string& name) {
  if (name.empty()) return false;
  std::filesystem::path socket = name;
  if (socket.is_relative()) socket = std::filesystem::path(env("XDG_RUNTIME_DIR")) / socket;
  std::error_code ec;
  return std::filesystem::exists(socket, ec);
}

bool display_available() {
  if (!env("QT_QPA_PLATFORM").empty()) return true;
  return x11_display_usable(env("DISPLAY")) || wayland_display_usable(env("WAYLAND_DISPLAY"));
}

}  // namespace

int main(int, char** argv) {
  if (!display_available()) {
    std::fputs("no display: start it from a desktop session, or under xvfb-run for a test\n", stderr);
    return 1;
  }
  int qt_argc = 1;  // the program takes no arguments
  QApplication app(qt_argc, argv);

  kov::QtWindow window;
  kov::set_window(&window.window());
  kov::QtPrinter printer(std::filesystem::current_path() / kov::kPdfFolder);
  printer.on_pdf_written = [](const std::filesystem::path& pdf) {
    auto name = kov::utf8_to_cp932(pdf.filename().string());
    kov::win().notice(std::string("印刷内容を保存しました: ") + kov::kPdfFolder + "\\" + name.value_or(""));
  };
  kov::set_printer(&printer);
  window.show();

  int status = 0;
  try {
    status = kov::run_with_error_report(kov::run_program);
  } catch (const kov::WindowClosed&) {
    status = 0;
  }
  kov::set_printer(nullptr);
  kov::set_window(nullptr);
  return status;
}
