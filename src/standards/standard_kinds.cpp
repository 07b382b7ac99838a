// The texts and layouts of the five kinds of design-standard tables.
#include "engine/units.h"
#include "standards/design_standards.h"

namespace kov {

namespace {

// Puts an empty string in front so that item i sits at index i, matching the 1-based loops over
// labels, headers and pictures; list({"a", "b"}) gives {"", "a", "b"}.
std::vector<std::string> list(std::initializer_list<const char*> items) {
  std::vector<std::string> v{""};
  for (const char* s : items) v.emplace_back(s);
  return v;
}

// Pile is the only transposed kind. cell_of maps file row r, item i to table cell (i, r + 1), so
// the SKK-400 line holds table column 2 read down the table rows.
StandardKind pile() {
  StandardKind k;
  k.keyword = "PILE";
  k.extension = "PKS";
  k.chooser_title = "鋼管杭の許容応力度";
  k.menu_title = " 鋼管杭  許容応力度の構築";
  k.header_title = "鋼管杭仕様 の カスタマイズ / ";
  k.table_title = "鋼管杭仕様 の カスタマイズ / ";
  k.screen_labels = list({" 短期Ｑ_kg(Kgf/cm2)", " 短期Ｍ_Kg(Kgf/cm2)", " 長期Ｑ_Kg(Kgf/cm2)", " 長期Ｍ_Kg(Kgf/cm2)",
                          " 短期Ｑ_SI(N/mm2) ", " 短期Ｍ_SI(N/mm2) ", " 長期Ｑ_SI(N/mm2) ", " 長期Ｍ_SI(N/mm2) ",
                          " ﾔﾝｸﾞ係数 (Kgf/cm2) ", " ﾔﾝｸﾞ係数 (N/mm2) "});
  // These follow the same order as the value columns of headers, so file line k belongs to column
  // k + 1.
  k.file_labels = list({"SKK-400", "SKK-490", "SKK-520", "SKK-570"});
  k.headers = list({" 入　力　項　目 ", " SKK-400  ", " SKK-490  ", " SKK-520  ", " SKK-570  "});
  k.pictures = list({" &                 & ", "######### ", "######### ", "######### ", "######### "});
  k.help = {" 部材　SKK-400 or SKK-490 or SKK-520 or SKK-570 の入力", " Ｑ：せん断許容応力度　　Ｍ：曲げ許容応力度　",
            " Kg：従来単位（Kgf/cm2）　SI: SI単位（N/mm2）　 ", " ﾔﾝｸﾞ係数は　SKK-400の項のみに入力すれば良い　 "};
  k.left = 5;
  // Only pile sets direction and transposed; the other four kinds keep StandardKind's defaults for
  // both.
  k.direction = 1;
  k.transposed = true;
  // current_file points at the global that KIJUN_FILE_SELECT reads as its starting pick and
  // overwrites with the chosen name.
  k.current_file = &PileStandardFile;
  return k;
}

// Anchor is not transposed: file row r matches table row r, and item i matches column i + 1 of the
// four τ columns.
StandardKind anchor() {
  StandardKind k;
  k.keyword = "ANCHOR";
  k.extension = "AKS";
  k.chooser_title = "アンカーの付着応力度";
  k.menu_title = "アンカーの付着応力度 の 構築";
  k.header_title = "アンカー工仕様 の カスタマイズ / ";
  k.table_title = " アンカー 周面摩擦抵抗  / ";
  k.screen_labels = list({"岩　盤 硬　岩", "岩　盤 軟　岩", "岩　盤 風化岩", "岩　盤 土　丹", "砂  礫  N=10 ",
                          "砂  礫  N=20 ", "砂  礫  N=30 ", "砂  礫  N=40 ", "砂  礫  N=50 ", "  砂    N=10 ",
                          "  砂    N=20 ", "  砂    N=30 ", "  砂    N=40 ", "  砂    N=50 ", "粘性土 ？×C ",
                          "PC鋼線 240kgf", "PC鋼線 300kgf", "PC鋼線 400kgf", "異形PC 240kgf", "異形PC 300kgf",
                          "異形PC 400kgf"});
  // The file labels differ from the screen labels only in spacing and one character. The file is
  // written with these, while the grid shows screen_labels.
  k.file_labels = list({" 岩　盤 硬　岩", " 岩　盤 軟　岩", " 岩　盤 風化岩", " 岩　盤 土　丹", " 砂  礫  N=10 ",
                        " 砂  礫  N=20 ", " 砂  礫  N=30 ", " 砂  礫  N=40 ", " 砂  礫  N=50 ", "   砂    N=10 ",
                        "   砂    N=20 ", "   砂    N=30 ", "   砂    N=40 ", "   砂    N=50 ", " 粘性土 ？・C ",
                        "PC鋼線  240kgf", "PC鋼線  300kgf", "PC鋼線  400kgf", "異形PC  240kgf", "異形PC  300kgf",
                        "異形PC  400kgf"});
  k.headers = list({" 入力岩種 ↓ ", "τ1(Kgf/cm2)", "τ2(Kgf/cm2)", "τ1(N/cm2)", "τ2(N/cm2)"});
  k.pictures = list({" &            &", "#########.## ", "#########.## ", "########.## ", "########.## "});
  // Three help lines, not four, make standard_value_table call INP_COLUM002 for this kind.
  k.help = {" 粘性土は C=粘着力として その掛値としての[？]値をτ1 に入力", " 入力は　τ1～τ2　の範囲入力で　τ1＜τ2",
            " 16～22行はテンドンとグラウト（基準強度）の付着強度をτ1へ"};
  k.left = 5;
  k.current_file = &AnchorStandardFile;
  return k;
}

// Concrete has eight value columns over seven rows, four in SI and four in the older unit as
// headers shows.
StandardKind concrete() {
  StandardKind k;
  k.keyword = "CONCRETE";
  k.extension = "CKS";
  k.chooser_title = "コンクリートの応力度";
  k.menu_title = "コンクリートの応力度 の 構築";
  k.header_title = "コンクリート基準値 / ";
  k.table_title = "コンクリートの基準値 /";
  k.screen_labels = list({"ヤング係数    ", "曲げ圧縮応力度", "軸圧縮応力度　", "せん断応力度Ａ", "せん断応力度Ｂ",
                          "せん断応力度Ｃ", "付着応力度　　"});
  k.file_labels = list({" ヤング係数    ", " 曲げ圧縮応力度", " 軸圧縮応力度　", " せん断応力度Ａ", " せん断応力度Ｂ",
                        " せん断応力度Ｃ", " 付着応力度　　"});
  // headers and pictures each hold the label column plus one entry per value column, nine here.
  k.headers = list({"係数／応力度", "21(SI)", "24(SI)", "27(SI)", "30(SI)", "210(k)", "240(k)", "270(k)", "300(k)"});
  k.pictures = list({" &            &", "###.## ", "###.## ", "###.## ", "###.## ", "###.## ", "###.## ", "###.## ",
                     "###.## "});
  k.help = {"21/24/27/30 or 210/240/270/300 は 設計基準強度", "せん断応力度 Ａ:ｺﾝｸﾘｰﾄのみ　Ｂ:斜引張鉄筋と協同 Ｃ:押抜き",
            "(SI)は　SI単位　N/mm2　   (k) は  従来単位　kgf/cm2",
            "ヤング係数　SI単位 ×10^4 N/cm2　従来単位 ×10^5 Kgf/cm2"};
  k.left = 2;
  k.current_file = &ConcreteStandardFile;
  return k;
}

// Six screen rows stand against eight file labels. The screen lists and the file lists are
// separate, so their counts may differ.
StandardKind rebar() {
  StandardKind k;
  k.keyword = "TEKKIN";
  k.extension = "TKS";
  k.chooser_title = "鉄筋の応力度";
  k.menu_title = "鉄筋の応力度 の 構築";
  k.header_title = "鉄筋の基準値 /";
  k.table_title = "鉄筋の基準値 /";
  k.screen_labels = list({" 引張応力度Ａ  ", " 引張応力度Ｂ  ", " 引張応力度Ｃ  ", " 引張応力度Ｄ  ", " 圧縮応力度    ",
                          " 鋼材ヤング係数"});
  // Two more lines without label or values close the file.
  k.file_labels = list({" 引張応力度Ａ", " 引張応力度Ｂ", " 引張応力度Ｃ", " 引張応力度Ｄ", " 圧縮応力度  ",
                        " 鋼材ヤング係数", "", ""});
  k.headers = list({" 応 力 度", "SD295(SI)", "SD345(SI)", "SD295(k)", "SD345(k)"});
  k.pictures = list({" &              &", "######### ", "######### ", "######### ", "######### "});
  k.help = {" (SI)は　SI単位　N/mm2　   (k) は  従来単位　kgf/cm2", " 引張応力度Ａ:一般部材  Ｂ:厳しい環境下の部材",
            " Ｃ:衝突荷重や地震の影響を含む  Ｄ:鉄筋の継手、定着長を考慮", " 鋼材のヤング係数は　「SD295」の項へ入力のこと"};
  k.left = 5;
  k.current_file = &RebarStandardFile;
  return k;
}

// Bearing has two value columns: the same capacity in the SI unit and in the older unit.
StandardKind bearing() {
  StandardKind k;
  k.keyword = "JIBANSIJI";
  k.extension = "QKS";
  k.chooser_title = "地盤支持力";
  k.menu_title = "地盤支持力 の 構築";
  k.header_title = "地盤支持力の基準値 /";
  k.table_title = "地盤支持力の基準値 /";
  k.screen_labels = list({" 亀裂少ない均一硬岩", " 亀裂多い硬岩      ", " 軟岩・土丹        ", " 礫層・密          ",
                          " 礫層・密でない    ", " 砂質・密   N=30-50", " 砂質・中位 N=20-30", " 粘性土・非常に堅い",
                          " 粘性土・堅い      "});
  // One more line without label or values closes the file.
  k.file_labels = list({" 亀裂少ない均一硬岩", " 亀裂多い硬岩      ", " 軟岩・土丹        ", " 礫層・密          ",
                        " 礫層・密でない    ", " 砂質・密          ", " 砂質・中位        ", " 粘性土・非常に堅い",
                        " 粘性土・堅い      ", ""});
  k.headers = list({" 支持地盤の種類", "qa(kN/m2)", "qa(tf/m2)"});
  k.pictures = list({" &                   &", "########## ", "########## "});
  k.help = {"  KN/m2 : SI単位   tf/m2 : 従来単位", "  (注)", "  粘性土・非常に堅い : N = 15-30",
            "  粘性土・堅い       : N = 10-15"};
  k.left = 8;
  k.current_file = &BearingStandardFile;
  return k;
}

}  // namespace

// The five kinds are built once, on the first call, and the references handed out stay valid for
// the program's run. The array order must match the numeric values of StandardKindId.
const StandardKind& standard_kind(StandardKindId id) {
  static const StandardKind kinds[] = {pile(), anchor(), concrete(), rebar(), bearing()};
  return kinds[static_cast<int>(id)];
}

// Searches the five kinds in order for an exact keyword match: "TEKKIN" gives the rebar kind,
// while "tekkin" or an unknown word gives nullptr.
const StandardKind* standard_kind_of(const std::string& keyword) {
  for (StandardKindId id : {StandardKindId::Pile, StandardKindId::Anchor, StandardKindId::Concrete,
                            StandardKindId::Rebar, StandardKindId::Bearing}) {
    if (standard_kind(id).keyword == keyword) return &standard_kind(id);
  }
  return nullptr;
}

}  // namespace kov
