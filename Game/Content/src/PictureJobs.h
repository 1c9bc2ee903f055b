#pragma once

#include "Engine/Render/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace Game::Content {

// Draws a set of pictures on several threads at once. Each job draws one picture into a place of its
// own; Run returns when all are done and rethrows the first error any of them raised. Every job draws at
// the art scale of the thread that calls Run, whichever thread runs it.
class PictureJobs {
public:
    void Add(std::function<void()> job) { jobs.push_back(std::move(job)); }
    // A picture whose texture's size is known before it is drawn: `texelWidth` x `texelHeight`, named
    // `textureName`, drawn by `draw` (which returns a texture of that size) and shown by the sprite `show`
    // makes of it, put into `into`. With threads it is drawn by Run with the others. Without (the
    // browser), `into` is set at once and its texture is drawn, at this art scale, when its pixels are
    // first needed (the first frame that shows it) or by DrawWaitingPicture: a screen waits only for the
    // pictures it shows.
    void AddPicture(Engine::SpriteRef& into, std::string textureName, int texelWidth, int texelHeight,
                    std::function<Engine::TextureRef()> draw,
                    std::function<Engine::SpriteRef(Engine::TextureRef)> show);
    void Run();

private:
    std::vector<std::function<void()>> jobs;
};

} // namespace Game::Content
