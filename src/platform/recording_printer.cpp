// The recording printer of the tests.
#include "platform/recording_printer.h"

#include <algorithm>

#include "platform/errors.h"

namespace kov {

std::string RecordingPrinter::log_text() const {
  std::string s;
  for (const auto& l : log) s += l + "\n";
  return s;
}

// Each byte counts as half of line_height(), so a double-byte character is one full line height
// wide and a three-byte text is one and a half.
double RecordingPrinter::text_width(std::string_view s) { return s.size() * line_height() / 2; }

bool RecordingPrinter::is_default_printer(std::string_view name) const {
  return name.empty() || name == default_printer_name;
}

bool RecordingPrinter::run_setup_dialog(PageSetup& setup) {
  // The setup is overwritten with setup_dialog_choice only when the dialog is set to answer yes;
  // otherwise it is left as passed in.
  if (setup_dialog_answer) setup = setup_dialog_choice;
  return setup_dialog_answer;
}

// Copies are raised to at least 1, the chosen printer becomes print_dialog_printer, and the page
// setup is left untouched.
bool RecordingPrinter::run_print_dialog(PageRange& range, std::string& name, PageSetup&) {
  if (!print_dialog_answer) return false;
  range.copies = std::max(range.copies, 1);
  name = print_dialog_printer;
  return true;
}

void RecordingPrinter::device_open(const std::string& name) {
  // An empty name or default_printer_name always opens, through is_default_printer; any other name
  // must be listed in printers, or KovError 482 is thrown.
  if (!is_default_printer(name) && std::find(printers.begin(), printers.end(), name) == printers.end())
    throw KovError(482, {}, 0, "no such printer: " + name);
}

}  // namespace kov
