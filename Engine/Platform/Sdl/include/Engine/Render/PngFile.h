#pragma once

#include <cstdint>
#include <filesystem>

namespace Engine {

// Writes width x height pixels, packed like Texture pixels (0xAABBGGRR), as a PNG. It is written
// beside the target and renamed into place, so a failed write leaves no cut-off picture; on failure it
// logs an error naming the path and the reason and returns false.
bool SavePng(const uint32_t* rgba, int width, int height, const std::filesystem::path& path);

} // namespace Engine
