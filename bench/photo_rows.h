#pragma once

#include "core/records.h"

namespace xc::bench {

// Photo `number` (1-based) of an imported album, alone in its template group, named IMG_0001…
PhotoRecord singlePhotoRow(int number);

}  // namespace xc::bench
