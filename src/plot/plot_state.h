// Settings of the plotting kit: paper scales, the XDF mapping and the pen in force.
// Program-wide values, zero at start; each keeps its value until an operation sets it again.
#pragma once

namespace kov {

inline float PaperWidth = 0;       // width of the drawing frame of the paper, mm
inline float PaperHatchScale = 0;  // PaperWidth / 190
inline float PaperTextScale = 0;   // 368 / PaperWidth
inline float CadOriginX = 0;       // paper point taken as the XDF origin, mm
inline float CadOriginY = 0;
inline float CadRatio = 0;         // XDF units per paper millimetre
inline int CurrentPen = 0;         // pen in force on every device but "PRINTER"
inline int ScreenBaselineSel = 0;  // landscape screen baseline: 0 pixel row 510, else 600

// Puts the kit's settings back to their start values (tests).
void reset_plot_state();

}  // namespace kov
