// Start values of the plotting kit's settings.
#include "plot/plot_state.h"

#include "plot/plot_internal.h"

namespace kov {

void reset_plot_state() {
  PaperWidth = PaperHatchScale = PaperTextScale = 0;
  CadOriginX = CadOriginY = CadRatio = 0;
  CurrentPen = 0;
  ScreenBaselineSel = 0;
  plot_detail::cad_file_open = false;
}

}  // namespace kov
