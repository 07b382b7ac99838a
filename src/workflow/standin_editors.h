// Temporary stand-ins for the point-list editor and the form beside a section preview
// until the editors provide them.
#pragma once

#include <string>

#include "editors/grid_cells.h"
#include "workflow/preview_io.h"
#include "screen/form_screen.h"
#include "screen/key_names.h"

namespace kov {

// key: in "NOLINE" for the slip coordinates (F3 ends), anything else for a section line
// (F5 asks for a stratum and ends with "Z" + digit); out the ending key.
void point_editor(const PreviewFiles& previews, int colour, int rows, const PreviewWindow& window,
                  const std::string& title, const std::string& help1, const std::string& help2,
                  const std::string& help3, GridCells& cells, KeyName& key);
// Fields beside the section preview; F1, F2, F3 end the form.
void preview_form(const PreviewFiles& previews, const PreviewWindow& window, FormFieldSpec& fields,
                  const std::string& title, KeyName& key);

}  // namespace kov
