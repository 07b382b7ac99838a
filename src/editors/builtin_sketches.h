// The four built-in sketches of the forms: each procedure writes its fixed records into
// entries 1..N of the list (growing it when shorter) and leaves every other entry as it is.
#pragma once

#include "editors/sketch_records.h"

namespace kov {

void INDATA_1(SketchList& list);  // block with anchor, width line and labels (46 records)
void INDATA_2(SketchList& list);  // ground, slip surface, anchor with its anchorage body (26)
void INDATA_3(SketchList& list);  // the same section with the angles (27)
void INDATA_4(SketchList& list);  // frame, ground surface and slip surface lines only (3)

}  // namespace kov
