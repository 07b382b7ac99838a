// The DXF body file tempDXF.$$$ turned into a drawing, as the plotting kit's close does.
#include "harness.h"

#include "platform/program_state.h"
#include "plot/cad_devices.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  fuzz::put("tempDXF.$$$", data);
  CadFolder = "";
  CadFileName = "FUZZ";
  CadTitle = "斜面安定";
  CadDate = "2024/05/01";
  CadNote = "fuzz";
  CadAuthor = "KOV";
  AUTOCAD_CHANGE();
}
