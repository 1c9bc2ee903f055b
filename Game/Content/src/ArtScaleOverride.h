#pragma once

namespace Game::Content {

// While it lives, ArtScale() on this thread answers scale instead of asking the runtime: a thread that
// draws pictures for another draws them at that one's scale.
class ArtScaleOverride {
public:
    explicit ArtScaleOverride(float scale);
    ~ArtScaleOverride();
    ArtScaleOverride(const ArtScaleOverride&) = delete;
    ArtScaleOverride& operator=(const ArtScaleOverride&) = delete;

private:
    float outer;
};

} // namespace Game::Content
