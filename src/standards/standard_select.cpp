// The choice of the current design-standard file of one kind, recorded in SI.OP.
#include "engine/units.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "screen/data_folder_menu.h"
#include "screen/file_choosers.h"
#include "screen/file_utils.h"
#include "screen/string_helpers.h"
#include "standards/data_folder_keeper.h"
#include "standards/design_standards.h"
#include "workflow/page_kit.h"

namespace kov {

namespace {

bool has_files_of(const StandardKind& kind) {
  int16_t count = 0;
  std::vector<std::string> names, dates, times;
  std::vector<float> sizes;
  F_SEARCH(DataFolder, "", kind.extension, count, names, dates, times, sizes);
  return count > 0;
}

}  // namespace

void KIJUN_FILE_SELECT(const std::string& keyword) {
  const StandardKind* kind = standard_kind_of(keyword);
  if (!kind) return;
  const DataFolderKeeper keep;
  SI_CHANGE();  // DataFolder, the unit lines and the five current files from SI.OP
  std::string name = *kind->current_file;
  try {
    for (;;) {
      FSELECT(kind->chooser_title, DataFolder, kind->extension, name);
      name = trim_blanks(name);
      if (!name.empty()) break;
      page_message({" 基準値を新しく作るかファイルを選択して下さい", " 基準値を新たに作る場合は、",
                  " 初期画面の　(7)ガイダンス＞(7)設計基準の作成　です。", " <Hit AnyKey!!!>"});
      // With no file of the kind there is nothing to choose: the current file stays.
      if (!has_files_of(*kind)) return;
      name = *kind->current_file;
    }
  } catch (const KovError& e) {
    show_notice("設計基準フォルダ " + DataFolder + " を読めません（エラー " + std::to_string(e.number) + "）。");
    return;
  }
  *kind->current_file = name;
  if (int error = write_si_op(SiFlag, SiFactorSel))
    show_notice("SI.OP に書き込めません（エラー " + std::to_string(error) + "）。設計基準フォルダ " + DataFolder +
                " を確かめてください。");
}

}  // namespace kov
