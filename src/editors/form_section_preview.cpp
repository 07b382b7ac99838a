// INP_SLM6: up to eight fields beside the section preview.
#include "editors/form_field_loop.h"
#include "editors/preview_forms.h"

namespace kov {

void INP_SLM6(const PreviewFiles& files, const DataWindow& window, int n, FormFieldSpec& fields,
              const std::string& title, KeyName& key) {
  FieldPlaces places(9);
  for (int i = 1; i <= 8; ++i) places[i] = {58, 2 * i + 2, 60, 2 * i + 3};
  run_section_form(files, window, n, fields, title, places, nullptr, key);
}

}  // namespace kov
