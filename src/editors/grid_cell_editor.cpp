// The cell editor of the table grids.
#include "editors/grid_cell_editor.h"

#include "platform/cp932.h"
#include "platform/window.h"
#include "screen/field_editor.h"

namespace kov {

namespace {

constexpr int kScreenColumns = 80;

bool ends_cell_edit(const KeyName& k) { return is_field_exit_key(k) || k == "LEFT" || k == "RIGHT"; }

}  // namespace

void INP_EDT2(std::string& value, int width, int /*tag*/, KeyName& key) {
  Window& w = win();
  w.color(7);
  const std::size_t limit = width > 1 ? static_cast<std::size_t>(width - 1) : 0;
  if (value.size() > limit) value.resize(cp932_fit(value, limit));
  const int c0 = w.cursor_col(), r0 = w.cursor_row();
  if (width < 1 || c0 + width > kScreenColumns) {
    key = "-2";
    return;
  }

  // The line editor's keys; LEFT and RIGHT end the cell edit before they reach it.
  LineEdit e;
  e.before = value;
  e.limit = limit;

  std::string pending;  // a byte read after a lead byte that did not complete it
  for (;;) {
    w.show_cursor(false);
    w.color(7);
    std::string shown = e.value();
    shown.append(limit - shown.size() + 1, ' ');
    w.print_at(c0, r0, shown);
    w.locate(c0 + (e.before.empty() ? 1 : static_cast<int>(e.before.size())), r0);
    w.show_cursor(true);

    std::string k;
    if (pending.empty()) {
      k = w.wait_key();
    } else {
      k.swap(pending);
    }
    INP_V(k);
    if (ends_cell_edit(k)) {
      value = e.value();
      key = k;
      w.locate(0, 0);
      w.show_cursor(false);
      return;
    }
    if (!e.edit_key(k)) e.typed(k, pending);
  }
}

}  // namespace kov
