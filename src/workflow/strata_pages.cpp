// The strength page and the stratum top-surface pages.
#include <vector>

#include "editors/grid_editors.h"
#include "editors/point_grids.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/form_screen.h"
#include "screen/number_text.h"
#include "workflow/page_kit.h"
#include "workflow/pages.h"

namespace kov {

namespace {

// Column 1 holds the stratum name and columns 2 to 10 hold the nine values; there is room for six
// strata.
constexpr int kStrengthColumns = 10, kStrengthRows = 6;

// Either case of Y selects the SI pictures.
bool si_units() { return SiFlag == "Y" || SiFlag == "y"; }

// The nine values of a stratum in the order of the table's columns 2..10.
std::vector<float*> strength_values(Stratum& s) {
  return {&s.gamma_t,     &s.gamma_w,     &s.gamma_sat,   &s.sets[1].c, &s.sets[1].phi,
          &s.sets[2].c,   &s.sets[2].phi, &s.sets[3].c,   &s.sets[3].phi};
}

}  // namespace

void FS_KISO_2(const std::string&, SlopeModel& m, KeyName& key) {
  const int n = m.strata_count();
  const bool si = si_units();
  // SI shows weights with two decimals and cohesion with wider integers. The other units show
  // three decimals for both.
  const std::string weight = si ? " ###.##" : " ##.###", cohesion = si ? "####.##" : "###.###";
  const std::vector<std::string> headers = {"",        "地層 ", " γｔ ", " γw  ", " γsat", " Ｃ１ ",
                                            " φ１ ", " Ｃ２ ", " φ２ ", " Ｃ３ ", " φ３ "};
  const std::vector<std::string> pictures = {"",       "&     &", weight,    weight,    weight,   cohesion,
                                             "###.###", cohesion, "###.###", cohesion, "###.###"};
  GridCells cells(kStrengthRows, kStrengthColumns);
  // Rows run from the top stratum down, so with n = 4 rows 1 to 4 show strata 4, 3, 2, 1. The
  // first row is named 盛土 when fill is on.
  for (int r = 1; r <= n; ++r) {
    const int s = n + 1 - r;
    cells(r, 1) = (s == n && m.fill_on()) ? std::string("盛土") : format_picture("##-層", s);
    Stratum& st = m.stratum[s];
    // A stratum with all three weights at zero shows only its name, so empty strata appear blank.
    if (st.gamma_t == 0 && st.gamma_w == 0 && st.gamma_sat == 0) continue;
    std::vector<float*> v = strength_values(st);
    for (int c = 0; c < 9; ++c) cells(r, c + 2) = number_text(*v[c]);
  }
  Window& w = win();
  for (;;) {
    GridSettings g;
    g.direction = 0;
    g.left = 1;
    g.header_row = 3;
    g.first_column = 2;
    g.columns = kStrengthColumns;
    g.page_rows = kStrengthRows;
    g.rows = kStrengthRows;
    g.end_flags = {0, -1, -1};
    FKeyLabels labels = page_key_labels();
    w.cls();
    INP_COLUM002(g, " KOV-Fs / 土塊強度設定 /" + UnitSystemLabel,
                 "地層番号の大きい方が上位の地層。ｒt：湿潤重量 rw：水中重量",
                 "ｒsat：飽和重量 Ｃn：粘着力 φn：内部摩擦角［単位：" + ForceUnit + ",m,度］",
                 " Ｃn、φn　の　添え字（n）は土塊強度番号です。", headers, pictures, cells, labels, key);
    // A declined discard shows the grid again with the edits kept.
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    std::string message;
    for (int r = 1; r <= n; ++r) {
      Stratum& st = m.stratum[n + 1 - r];
      std::vector<float*> v = strength_values(st);
      // Every row is stored, including rows after a failing one, so a reshown grid and the model
      // agree.
      for (int c = 0; c < 9; ++c) *v[c] = static_cast<float>(text_value(cells(r, c + 2)));
      // The first failing test is told: an empty row asks for its γt first.
      if (!message.empty()) continue;
      if (st.gamma_t <= 0) {
        message = " 単位体積重量（γｔ）が０以下です。再入力して下さい";
      } else if (m.formula != "D" && st.gamma_w <= 0) {
        message = " 水中重量（γw）が０以下です。再入力して下さい";
      } else if (m.formula == "D" && st.gamma_sat <= 0) {
        message = " 飽和重量（γsat）が０以下です。再入力して下さい";
      }
    }
    if (!message.empty()) {
      page_message({message, "  < Hit Any Key! >"});
      // The cells are unchanged, so the grid comes back with what was typed.
      continue;
    }
    return;
  }
}

}  // namespace kov

namespace kov {

namespace {

// The refusal of a stratum line as stored, or "" when it is accepted.
bool refuse_stratum_line(const Polyline& l) {
  // First and second points both at the origin count as a line with no data.
  if (l.x[1] == 0 && l.y[1] == 0 && l.x[2] == 0 && l.y[2] == 0) {
    page_message({"デ－タを２個以上入れて下さい＜Hit AnyKey!＞"});
    return true;
  }
  const int n = l.count();
  // X must rise strictly. For example, x = 5 then 5 is refused, and so is 5 then 4.
  for (int i = 2; i <= n; ++i) {
    if (l.x[i] <= l.x[i - 1]) {
      page_message({" Ｘ座標で同一点、もしくは山側が小さい値があります。", " Ｘ座標は山側ほど大きい値で入れて下さい。",
                    " かりに垂直壁の箇所などでも頂点を0.1cmでも山側に", " ずらす工夫をしましょう。　＜Hit AnyKey!＞"});
      return true;
    }
  }
  return false;
}

}  // namespace

// Pages through the top surfaces of strata 1 to layers, one grid each, and writes a preview file
// for every line that is accepted.
void FS_KISO_3(const std::string& folder, SlopeModel& m, PreviewFiles& previews, KeyName& key) {
  const int layers = m.layers;
  GridCells cells;
  int s = 1;
  load_point_rows(m.stratum[s].top, cells);
  while (s <= layers) {
    key.clear();
    win().cls();  // no text of the page before stays beside the preview
    INP_COLUM004(previews, 6, kMaxPoints, model_window(m),
                 " KOV-Fs  地層上面デ－タ " + format_picture("(##-層)", s) + "// " + UnitSystemLabel,
                 "デ－タは 600 変化点まで です。", "Ｘ座標値はすべり面の範囲をカバーするようにして下さい。",
                 "<F5=層GET>・・・他の地層座標のコピー", cells, key);
    // F5 ends the grid with "Z" plus the chosen digit. The cells are replaced by that stratum's
    // points without storing the current page. A digit above layers is ignored.
    if (key.size() == 2 && key[0] == 'Z') {
      const int n = key[1] - '0';
      if (n >= 1 && n <= layers) copy_point_rows(m.stratum[n].top, cells);
      continue;
    }
    // F1 on a later stratum steps back without storing. On stratum 1 it falls through, stores and
    // checks the line, and then returns.
    if (key == "F1" && s >= 2) {
      load_point_rows(m.stratum[--s].top, cells);
      continue;
    }
    if (key == "F2") {
      if (ask_discard()) return;
      continue;
    }
    // The line is stored before the check, so a refused line stays in the model while its page is
    // shown again.
    store_point_rows(cells, m.stratum[s].top);
    if (refuse_stratum_line(m.stratum[s].top)) continue;
    if (key == "F1") return;
    // Only the top stratum gets 7 and "0". For example, with three layers s = 3 writes GRND03.GR
    // with those values.
    const bool top = s == layers;
    write_line_preview(folder, "GRND0" + std::to_string(s) + ".GR", s, top ? 7 : 6, top ? "0" : "1",
                       m.stratum[s].top.points(), m, previews);
    // After the last stratum is stored, s becomes layers + 1 and the loop ends.
    if (++s <= layers) load_point_rows(m.stratum[s].top, cells);
  }
}

}  // namespace kov
