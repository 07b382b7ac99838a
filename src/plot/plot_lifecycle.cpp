// Opening and closing a plot, the paper choice and the page layout.
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/cad_devices.h"
#include "plot/plot.h"
#include "plot/plot_internal.h"

namespace kov {

namespace plot_detail {

bool cad_file_open = false;

Device device() {
  if (PlotDevice == "PRINTER") return Device::Printer;
  if (cad_file_open && PlotDevice == "XDF") return Device::Xdf;
  if (cad_file_open && PlotDevice == "DXF") return Device::Dxf;
  return Device::Screen;
}

}  // namespace plot_detail

namespace {

using plot_detail::cad_file_open;

constexpr const char* kDxfBodyFile = "tempDXF.$$$";

// Ends the XDF drawing or turns the DXF body file into its drawing. When that fails the
// old drawing stays and the body file goes.
void finish_cad_file() {
  if (!cad_file_open) return;
  cad_file_open = false;
  if (PlotDevice == "XDF") {
    ITSCADEND();
  } else if (PlotDevice == "DXF") {
    try {
      DXF_LINE(0, 0, 0, 0, 0, 0);
      dxf_body_end();
      AUTOCAD_CHANGE();
    } catch (...) {
      dxf_body_abandon();
      throw;
    }
    if (path_exists(kDxfBodyFile)) delete_file(kDxfBodyFile);
  }
}

}  // namespace

void abandon_plot() {
  if (!cad_file_open) return;
  cad_file_open = false;
  try {
    if (PlotDevice == "XDF") xdf_abandon();
    else if (PlotDevice == "DXF") dxf_body_abandon();
  } catch (const KovError&) {
    // Only the scratch body file could not be deleted; the next DXF plot replaces it.
  }
}

void P_OPEN(const std::string& device) {
  // A drawing still open belongs to a plot that an error cut short: it is dropped.
  abandon_plot();
  PlotDevice = device;
  P_INIT("A4");
  if (device == "CONS:") {
    win().cls();
  } else if (device == "PRINTER") {
    win().cls();
    plot_detail::start_display_list();
  } else if (device == "XDF") {
    cad_file_open = true;
    try {
      ITSCADINIT(CadFolder, CadFileName, CadTitle, CadDate, CadNote, CadAuthor);
    } catch (...) {
      abandon_plot();
      throw;
    }
  } else if (device == "DXF") {
    dxf_body_open();
    cad_file_open = true;
  }
}

void P_CLOSE() {
  if (PlotDevice == "XDF" || PlotDevice == "DXF") {
    win().cls();
    finish_cad_file();
  } else if (PlotDevice == "CONS:") {
    win().cls();
  }
}

void P_INIT(const std::string& paper) {
  struct Paper {
    const char* name;
    float width;
  };
  static const Paper kPapers[] = {{"A0", 755}, {"A1", 530}, {"A2", 375}, {"A3", 240}, {"B1", 635},
                                  {"B2", 450}, {"B3", 315}, {"B4", 220}, {"B5", 160}};
  PaperWidth = 190;
  for (const auto& p : kPapers)
    if (paper == p.name) PaperWidth = p.width;
  if (PlotDevice == "XDF") {
    PaperWidth = 190;
    CadOriginX = 30;
    CadOriginY = 15;
    IRATIO(30, 15, 320, 190, CadRatio);
  }
  P_STYPE(PaperWidth, PaperHatchScale, PaperTextScale);
}

void P_STYPE(float width, float& hatchScale, float& textScale) {
  hatchScale = width / 190.0f;
  textScale = 368.0f / width;
}

void P_SAME() {
  PaperWidth = 190;
  P_STYPE(PaperWidth, PaperHatchScale, PaperTextScale);
}

void PP_CHANGEXY(int code) { PlotLayout.assign(1, code == 1 ? 'Y' : 'N'); }

}  // namespace kov
