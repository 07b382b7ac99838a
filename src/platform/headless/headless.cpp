// Headless window backend.
#include "platform/headless/headless.h"

#include <cctype>
#include <stdexcept>

#include "platform/cp932.h"

namespace kov {

namespace {
struct Named {
  const char* name;
  unsigned char code;
};
constexpr Named kNamed[] = {
    {"UP", 30},     {"DOWN", 31},  {"LEFT", 29},  {"RIGHT", 28}, {"SUP", 20},  {"PGDN", 20},
    {"SDOWN", 19},  {"PGUP", 19},  {"RET", 13},   {"ENTER", 13}, {"ESC", 27},  {"INS", 18},
    {"DEL", 127},   {"BS", 8},     {"TAB", 9},    {"HCLR", 11},  {"HOME", 11}, {"SHOME", 12},
    {"CLEAR", 12},  {"HELP", 21},  {"END", 21},
};

// Script files are UTF-8; texts written in the project's own sources are already cp932.
std::string script_text_bytes(const std::string& text) {
  if (auto t = utf8_to_cp932(text)) return *t;
  if (cp932_to_utf8(text)) return text;
  throw std::invalid_argument("script text has no cp932 form: " + text);
}
}  // namespace

// Resolution runs in a fixed order: a leading quote forces text, then the exact, case-sensitive
// names of the table, then function keys, then control letters, and anything left is typed as
// text.
std::string script_item_bytes(const Window& w, const std::string& item) {
  // With the quote dropped, a quote followed by UP queues the two bytes U and P rather than the
  // key.
  if (!item.empty() && item[0] == '"') return script_text_bytes(item.substr(1));
  for (const auto& n : kNamed)
    if (item == n.name) return std::string(1, static_cast<char>(n.code));
  // F with one or two digits; numbers outside 1..12, as F13, fall through and are typed as text.
  if (item.size() >= 2 && item.size() <= 3 && item[0] == 'F' && std::isdigit(static_cast<unsigned char>(item[1]))) {
    int k = std::stoi(item.substr(1));
    if (k >= 1 && k <= 12) return w.function_key(k);
  }
  // CTRL+ and a capital letter gives the letter's place in the alphabet: CTRL+C is 'C' - 'A' + 1 =
  // 3.
  if (item.size() == 6 && item.rfind("CTRL+", 0) == 0 && item[5] >= 'A' && item[5] <= 'Z')
    return std::string(1, static_cast<char>(item[5] - 'A' + 1));
  return script_text_bytes(item);
}

void HeadlessBackend::set_script(std::vector<std::string> items) {
  script_.assign(items.begin(), items.end());
}

void HeadlessBackend::add_script(std::vector<std::string> items) {
  for (auto& i : items) script_.push_back(std::move(i));
}

void HeadlessBackend::feed_one(Window& w) {
  // A key wait beyond the end of the script stops the test with ScriptExhausted instead of
  // blocking.
  if (script_.empty()) throw ScriptExhausted();
  std::string item = std::move(script_.front());
  script_.pop_front();
  w.queue_key(script_item_bytes(w, item));
}

// Feeds at most one item per call, and none while earlier keys are still queued.
void HeadlessBackend::pump(Window& w, bool waiting) {
  // Keys arrive only while the program waits for one: a polling check during a
  // computation sees none.
  if (waiting && w.pending_keys() == 0) feed_one(w);
}

void HeadlessBackend::hard_copy(Window& w, int content, int option) {
  // Keeps the grid rows and the primitive count as they stand at this moment.
  HardCopy h{content, option, {}, w.primitives().size()};
  for (int r = 0; r < w.rows(); ++r) h.rows.push_back(w.row_text(r));
  hard_copies.push_back(std::move(h));
}

void HeadlessBackend::beep(Window&) { ++beeps; }

void HeadlessBackend::set_outer_size(Window&, int width, int height) { outer_sizes.emplace_back(width, height); }

void HeadlessBackend::set_caption(Window&, std::string_view) {}

// backend_ is declared before window_, so it is built before the window is given its address.
HeadlessWindow::HeadlessWindow(std::vector<std::string> script) : window_(&backend_) {
  backend_.set_script(std::move(script));
  // The window in place before is saved so the destructor can reinstall it.
  previous_ = &win();
  set_window(&window_);
}

HeadlessWindow::~HeadlessWindow() { set_window(previous_); }

std::vector<std::string> HeadlessWindow::grid_utf8() const {
  std::vector<std::string> out;
  for (int r = 0; r < window_.rows(); ++r) out.push_back(cp932_to_utf8_lossy(window_.row_text(r)));
  return out;
}

std::string HeadlessWindow::grid_utf8_text() const {
  std::string s;
  for (auto& l : grid_utf8()) s += l + "\n";
  return s;
}

}  // namespace kov
