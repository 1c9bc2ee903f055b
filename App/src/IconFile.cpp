/*
 * Draws the app icon at the requested size and saves it as a PNG, returning 0, or 1 with a message
 * when saving fails.
 */
#include "App/IconFile.h"

#include "Engine/Render/PngFile.h"
#include "Game/Content/AppIcon.h"

namespace App {

int WriteIconFile(int size, const std::filesystem::path& path, std::ostream& err) {
    const Engine::TextureRef icon = Game::Content::DrawAppIcon(size);
    if (!Engine::SavePng(icon->Pixels(), icon->Width(), icon->Height(), path)) {
        err << "lugaw: the icon could not be written to '" << path.string() << "'\n";
        return 1;
    }
    return 0;
}

} // namespace App
