// Program-wide settings: device, folders, units, paper layout, CAD header fields and
// screen layout. All start zero or empty; a procedure that changes one for a nested
// operation restores it itself.
#pragma once

#include <string>

namespace kov {

// Plotting kit
inline std::string PlotDevice;   // "CONS:", "PRINTER", "XDF", "DXF" or "" (screen-only preview)
inline std::string PlotLayout;   // "Y" portrait, "N" landscape
// CAD header fields, set together just before a CAD plot is opened
inline std::string CadFolder, CadFileName, CadTitle, CadDate, CadNote, CadAuthor;

// Folders
inline std::string DataFolder;   // data folder, or the design-standard folder while its editors run

// Screen
inline int CoverArea = 0;        // 1 small, 2 large layout (COVER.FNT)
inline int MenuFrameColor = 0;   // colour of the framed menu box

// Units
inline std::string SiFlag;       // "Y"/"y" SI, else tonne-force
inline std::string SiFactorSel;  // "1" 9.8, "2" 9.80665, "3" 10
inline float GravityFactor = 0;  // gravity factor in SI, 1 in tonne-force
inline std::string ForceUnit;    // "kN" or "tf"
inline std::string UnitSystemLabel;

// Puts every setting back to its start value (tests).
inline void reset_program_state() {
  PlotDevice.clear();
  PlotLayout.clear();
  CadFolder.clear(), CadFileName.clear(), CadTitle.clear(), CadDate.clear(), CadNote.clear(),
      CadAuthor.clear();
  DataFolder.clear();
  CoverArea = 0;
  MenuFrameColor = 0;
  SiFlag.clear();
  SiFactorSel.clear();
  GravityFactor = 0;
  ForceUnit.clear();
  UnitSystemLabel.clear();
}

}  // namespace kov
