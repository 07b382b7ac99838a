// The design-standard table files (.PKS, .AKS, .CKS, .TKS, .QKS). The first byte chooses the
// kind. A table that reads is written again and read back, and shown in the value table.
#include "harness.h"

#include <cstdlib>

#include "engine/units.h"
#include "standards/design_standards.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  if (data.empty()) return;
  const StandardKind& kind = standard_kind(static_cast<StandardKindId>(static_cast<unsigned char>(data[0]) % 5));
  data.remove_prefix(1);
  const std::string folder = design_standard_folder();
  fuzz::put("設計基準\\FUZZ." + kind.extension, data);
  StandardTable table;
  if (!read_standard_file(kind, folder, "FUZZ", table).empty()) return;
  table.file_name = "AGAIN";
  write_standard_file(kind, folder, table);
  StandardTable again;
  if (!read_standard_file(kind, folder, "AGAIN", again).empty()) std::abort();
  KeyName key;
  fuzz::keys({"DOWN", "RIGHT", "F1"});
  standard_value_table(kind, folder, table.standard_name, table.cells, key);
}
