#pragma once

#include <cstdint>

namespace Common {

// Where one part of a combined mesh lies among its vertices; each build sets the start again.
class MeshPartHandle {
public:
    explicit MeshPartHandle(int32_t newVertexCount) : vertexCount(newVertexCount) {}

    int32_t StartIndex() const { return startIndex; }
    void SetStartIndex(int32_t value) { startIndex = value; }
    int32_t VertexCount() const { return vertexCount; }

private:
    int32_t startIndex = 0;
    int32_t vertexCount;
};

} // namespace Common
