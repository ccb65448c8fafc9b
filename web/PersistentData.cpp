#include "web/PersistentData.h"

#include <emscripten.h>

namespace web {

// The page's canopyPersist (web/page/pre.js) does the copy; under node there is none.
EM_JS(void, canopy_persist, (), {
    if (Module["canopyPersist"]) Module["canopyPersist"]();
});

void PersistentData::written() { canopy_persist(); }

}  // namespace web
