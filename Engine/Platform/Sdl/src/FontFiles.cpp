#include "Engine/Render/FontFiles.h"

namespace Engine {

FontFiles FontFiles::Default() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

} // namespace Engine
