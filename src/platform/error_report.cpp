// Top-level report of unhandled errors.
#include "platform/error_report.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/window.h"

namespace kov {

namespace {
std::string g_last;

// Error numbers for failures that are not numbered errors of the program's services.
constexpr int kOutOfMemory = 7;
constexpr int kIllegalCall = 5;

void show(const std::string& text) {
  g_last = text;
  Window& w = win();
  w.color(7);
  int row = w.cursor_col() == 0 ? w.cursor_row() : w.cursor_row() + 1;
  if (row >= w.rows()) {
    w.locate(w.cols() - 1, w.rows() - 1);
    w.print("", PrintEnd::Newline);  // scrolls one row
    row = w.rows() - 1;
  }
  w.locate(0, row);
  w.print(text, PrintEnd::Semicolon);
  try {
    w.wait_key();
  } catch (const ScriptExhausted&) {
    // A test script that ends here still sees the message and the status.
  }
}
}  // namespace

std::string unhandled_error_text(const std::exception& e) {
  std::string module;
  unsigned line = 0;
  int number = kIllegalCall;
  if (auto* k = dynamic_cast<const KovError*>(&e)) {
    module = k->module.empty() ? std::string("KOV-FsⅡ") : k->module;
    line = k->line;
    number = k->number;
  } else {
    module = e.what();
    if (dynamic_cast<const std::bad_alloc*>(&e)) number = kOutOfMemory;
  }
  char tail[64];
  std::snprintf(tail, sizeof tail, " [%u行]:エラー[%d]", line, number);
  return module + tail;
}

int run_with_error_report(const std::function<int()>& body) {
  // A file half written when the program ends is dropped; its old version stays.
  try {
    return body();
  } catch (const ScriptExhausted&) {
    abandon_all_files();
    throw;
  } catch (const WindowClosed&) {
    abandon_all_files();
    throw;
  } catch (const std::exception& e) {
    abandon_all_files();
    show(unhandled_error_text(e));
  } catch (...) {
    abandon_all_files();
    show(unhandled_error_text(std::runtime_error("unknown error")));
  }
  return kUnhandledErrorStatus;
}

const std::string& last_unhandled_error() { return g_last; }

}  // namespace kov
