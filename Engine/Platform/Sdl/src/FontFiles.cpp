#include "Engine/Render/FontFiles.h"

namespace Engine {

FontFiles FontFiles::Default() {
#if defined(__EMSCRIPTEN__)
    // The browser build packs the fonts into its data file.
    return {"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};
#endif
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

} // namespace Engine
