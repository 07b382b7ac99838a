// Temporary stand-ins for the point-list editor and the form beside a section preview.
#include "workflow/standin_editors.h"

#include "editors/grid_engine.h"
#include "editors/section_preview.h"
#include "platform/window.h"
#include "workflow/page_keys.h"

namespace kov {

// A two-column X/Y grid at column 50, 10 rows to a page, with the section preview drawn beside it.
// The colour argument is not used.
void point_editor(const PreviewFiles& previews, int, int rows, const PreviewWindow& window, const std::string& title,
                  const std::string& help1, const std::string& help2, const std::string& help3, GridCells& cells,
                  KeyName& key) {
  // Read once on entry, because run_grid overwrites key with the ending key.
  const bool noline = key == "NOLINE";
  static const std::vector<std::string> headers = {"", "   X", "   Y"}, pictures = {"", "#####.###", "#####.###"};
  GridSettings g;
  g.left = 50;
  g.header_row = 3;
  g.columns = 2;
  g.page_rows = 10;
  g.rows = rows;
  g.end_flags = {0, -1, -1};
  FKeyLabels labels = page_key_labels(true);
  GridHooks hooks;
  hooks.labels = [&](FKeyLabels& l) {
    l[3] = "改線";
    l[5] = noline ? "" : "層Get";
  };
  hooks.beside = [&] { draw_section_preview(section_view(DataWindow{window.xmin, window.xmax, window.ymin, window.ymax}), previews); };
  hooks.on_key = [&](KeyName& k) {
    // For slip coordinates F3 ends the grid. Otherwise it redraws, and the F3 label reads 改線.
    if (k == "F3") return noline ? GridKeyAction::End : GridKeyAction::Rebuild;
    if (k == "F5" && !noline) {
      Window& w = win();
      w.print_at(19, 18, " 他の地層番号(１～５)を入力して下さい。");
      w.print_at(19, 19, "      >>>");
      std::string d = w.wait_key();
      // Only a single digit from 1 to 5 ends the grid, so "3" gives key "Z3". Any other answer
      // redraws the grid.
      if (d.size() == 1 && d[0] >= '1' && d[0] <= '5') {
        k = "Z" + d;
        return GridKeyAction::End;
      }
      return GridKeyAction::Rebuild;
    }
    return GridKeyAction::Default;
  };
  GridTexts texts{title, {help1, help2, help3}, &headers, &pictures};
  win().cls();
  run_grid(GridVariant{}, g, texts, cells, labels, key, hooks);
}

// The preview and its window are not drawn; the fields are shown as a plain form.
void preview_form(const PreviewFiles&, const PreviewWindow&, FormFieldSpec& fields, const std::string& title,
                  KeyName& key) {
  win().cls();
  INP_SLM3(fields.count(), page_end_flags(true), 6, fields, title, page_key_labels(true), key);
}

}  // namespace kov
