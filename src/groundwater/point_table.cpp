// The point table of the groundwater analysis.
#include "groundwater/groundwater_screens.h"

#include <algorithm>

#include "editors/grid_editors.h"
#include "platform/window.h"
#include "screen/form_screen.h"

namespace kov {

namespace {

// Shows the groundwater point table with only the columns the options call for. Each ShownColumn
// pairs a heading and a picture with the column of the full table it stands for; STED_COLUM copies
// the first n rows of those columns into a compact grid, lets it be edited, and copies it back.
// Stored columns that are not shown keep their texts, and a confirmed discard copies nothing back.
struct ShownColumn {
  const char* heading;
  const char* picture;
  int stored;
};

}  // namespace

void STED_COLUM(const std::string& /*folder*/, int /*unused*/, int aquifer, int collection, int permeability, int n,
                GridCells& points, KeyName& key) {
  // Clamping shows at least one row and never reads past the table's rows.
  n = std::clamp(n, 1, points.rows());
  std::vector<ShownColumn> shown = {{"距離(m)", "####.## ", seepage_col::Distance},
                                    {"基盤(m)", "####.## ", seepage_col::Base}};
  // The confined layer top is shown only for a confined aquifer, right after the base.
  if (aquifer == kConfined) shown.push_back({"層上面(m)", " ######.## ", seepage_col::ConfinedTop});
  shown.push_back({"水位(m)", "####.## ", seepage_col::WaterLevel});
  // With back-calculated permeability the column is hidden; solve_steady computes k from the
  // levels.
  if (permeability == kGivenK) shown.push_back({"K(cm/s)", "##.##### ", seepage_col::Permeability});
  // Free collection shows collection level and section area; fixed collection shows the amount;
  // the push order is the column order.
  if (collection == kFreeCollection) {
    shown.push_back({"集水高(m)", "   ###.## ", seepage_col::CollectionLevel});
    shown.push_back({"断面積(cm2)", "#######.### ", seepage_col::CollectionSection});
  }
  if (collection == kFixedCollection) shown.push_back({"集水量(l/min)", "  ########.## ", seepage_col::CollectionAmount});

  std::string help1 = "距離(水平追加距離)  基盤(不透水基盤) ";
  if (aquifer == kConfined) help1 += "層上面(被圧層上面)";
  std::string help2;
  if (permeability == kGivenK) help2 = "水位(初期設定水位) ";
  if (permeability == kBackCalculatedK) help2 = "水位(透水係数逆算用)  ";
  if (collection == kFreeCollection) help2 += "集水高(集水ﾎﾞｰﾘﾝｸﾞ位置標高) ";
  std::string help3;
  if (collection == kFreeCollection) help3 = "断面積(集水ﾎﾞｰﾘﾝｸﾞ断面積×本数／集水幅)";
  if (collection == kFixedCollection) help3 = "集水量(その区間での１本当り集水量×本数／集水幅)";

  const int columns = static_cast<int>(shown.size());
  // Entry 0 is a placeholder so that headings and pictures are indexed from 1 like the grid
  // columns.
  std::vector<std::string> headers{""}, pictures{""};
  GridCells view(n, columns);
  for (int c = 1; c <= columns; ++c) {
    headers.push_back(shown[c - 1].heading);
    pictures.push_back(shown[c - 1].picture);
    for (int r = 1; r <= n; ++r) view(r, c) = points(r, shown[c - 1].stored);
  }

  GridSettings s;
  s.direction = 0;
  s.left = 2;
  s.header_row = 3;
  s.first_column = 1;
  s.columns = columns;
  s.rows = n;
  // At most 10 rows per page.
  s.page_rows = std::min(n, 10);
  s.color_base = 6;
  s.end_flags = {0, -1, -1};
  FKeyLabels labels = {"", "前頁", "破棄", "", "", "", "", "", "", "", "", "次頁", ""};
  for (;;) {
    win().cls();
    INP_COLUM002(s, " KOV-Fs // 地下水解析(2) // ", help1, help2, help3, headers, pictures, view, labels, key);
    // Any key but F2 ends the table; a declined discard shows it again.
    if (key != "F2") break;
    if (ask_discard()) return;
  }
  for (int c = 1; c <= columns; ++c)
    for (int r = 1; r <= n; ++r) points(r, shown[c - 1].stored) = view(r, c);
}

}  // namespace kov
