#include "Engine/Physics/Physics.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Render/Camera.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine {

namespace {

std::vector<Collider*>& Colliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}

// Set when the enabled colliders change, so that the overlap snapshot is taken again.
bool overlapSnapshotStale = true;

// Axis-aligned box around the eight corners of a local box after the object's transform.
Bounds TransformedBounds(const Transform& t, Vector3 localCenter, Vector3 localSize) {
    Matrix4x4 m = t.LocalToWorldMatrix();
    Vector3 half = localSize * 0.5f;
    Bounds result(m.MultiplyPoint(localCenter), {});
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{localCenter.x + ((i & 1) ? half.x : -half.x),
                       localCenter.y + ((i & 2) ? half.y : -half.y),
                       localCenter.z + ((i & 4) ? half.z : -half.z)};
        result.Encapsulate(m.MultiplyPoint(corner));
    }
    return result;
}

} // namespace

void Collider::OnEnabled() {
    Physics::Register(*this);
}
void Collider::OnDisabled() {
    Physics::Unregister(*this);
}

void Physics::Register(Collider& collider) {
    Colliders().push_back(&collider);
    overlapSnapshotStale = true;
}
void Physics::Unregister(Collider& collider) {
    std::erase(Colliders(), &collider);
    overlapSnapshotStale = true;
}
size_t Physics::EnabledColliderCount() {
    return Colliders().size();
}

Rect BoxCollider2D::WorldRect() const {
    Bounds b = TransformedBounds(GetTransform(), {offset.x, offset.y, 0.0f}, {size.x, size.y, 0.0f});
    Vector3 lo = b.Min();
    Vector3 s = b.Size();
    return {lo.x, lo.y, s.x, s.y};
}

Bounds BoxCollider2D::WorldBounds() const {
    return TransformedBounds(GetTransform(), {offset.x, offset.y, 0.0f}, {size.x, size.y, 0.0f});
}

bool BoxCollider2D::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    float planeZ = GetTransform().Position().z;
    float t;
    if (std::fabs(ray.direction.z) < 1e-12f) {
        if (std::fabs(ray.origin.z - planeZ) > 1e-6f) {
            return false;
        }
        t = 0.0f;
    } else {
        t = (planeZ - ray.origin.z) / ray.direction.z;
    }
    if (t < 0.0f || t > maxDistance) {
        return false;
    }
    Vector3 p = ray.GetPoint(t);
    if (!OverlapPoint(p.XY())) {
        return false;
    }
    distance = t;
    return true;
}

Bounds BoxCollider3D::WorldBounds() const {
    return TransformedBounds(GetTransform(), center, size);
}

bool BoxCollider3D::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    float d;
    if (!WorldBounds().IntersectRay(ray, d) || d > maxDistance) {
        return false;
    }
    distance = d;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    for (Collider* c : Colliders()) {
        float d;
        if (c->Raycast(ray, maxDistance, d) && d < best) {
            best = d;
            hit = {c, d};
            found = true;
        }
    }
    return found;
}

Collider* Physics::OverlapPoint2D(Vector2 worldPoint) {
    for (Collider* c : Colliders()) {
        if (auto* box = dynamic_cast<BoxCollider2D*>(c); box && box->OverlapPoint(worldPoint)) {
            return c;
        }
    }
    return nullptr;
}

SceneObject* Physics::PickAtScreenPoint(void*, Vector2 screenPosition) {
    Camera* camera = Camera::Main();
    if (!camera) {
        return nullptr;
    }
    // Start the ray far behind the camera so that colliders level with it are still hit.
    Ray ray = camera->ScreenPointToRay(screenPosition);
    constexpr float BEHIND = 10000.0f;
    ray.origin = ray.origin - ray.direction * BEHIND;
    RaycastHit hit;
    if (!Raycast(ray, std::numeric_limits<float>::infinity(), hit)) {
        return nullptr;
    }
    return &hit.collider->Owner();
}

// ---- sphere overlap ----

namespace {

// The enabled colliders' world boxes, binned into a uniform grid over x and y so that a query tests
// only the boxes near it. Lists are kept between snapshots so that taking one allocates nothing once
// they have grown.
struct OverlapSnapshot {
    struct Box {
        Vector3 lo;
        Vector3 hi;
    };
    static constexpr int MAX_CELLS_PER_AXIS = 128;
    // A box spanning more cells than this is tested by every query instead of being binned.
    static constexpr int MAX_CELLS_PER_BOX = 16;

    std::vector<Collider*> colliders;
    std::vector<Box> boxes;
    std::vector<uint32_t> cellStart; // cells + 1 offsets into cellItems
    std::vector<uint32_t> cellItems;
    std::vector<uint32_t> unbinned;
    std::vector<uint32_t> seen; // per box, the query that last tested it
    uint32_t query = 0;
    float originX = 0.0f;
    float originY = 0.0f;
    float cellSize = 1.0f;
    int columns = 0;
    int rows = 0;
    int64_t frame = -1;

    // Cell index range of [lo, hi] along one axis, clamped to the grid; false when it misses the grid.
    static bool CellRange(float lo, float hi, float origin, float size, int cells, int& first, int& last) {
        float a = (lo - origin) / size;
        float b = (hi - origin) / size;
        if (!(b >= 0.0f) || !(a < static_cast<float>(cells))) {
            return false; // also for NaN
        }
        first = a <= 0.0f ? 0 : static_cast<int>(a);
        last = b >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int>(b);
        return true;
    }

    bool Binnable(const Box& b, int& x0, int& x1, int& y0, int& y1) const {
        if (columns == 0 || !CellRange(b.lo.x, b.hi.x, originX, cellSize, columns, x0, x1) ||
            !CellRange(b.lo.y, b.hi.y, originY, cellSize, rows, y0, y1)) {
            return false;
        }
        return (x1 - x0 + 1) * (y1 - y0 + 1) <= MAX_CELLS_PER_BOX;
    }

    void Take() {
        const std::vector<Collider*>& live = Colliders();
        colliders.assign(live.begin(), live.end());
        boxes.clear();
        float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f, sizeSum = 0.0f;
        int finite = 0;
        for (Collider* c : colliders) {
            Bounds b = c->WorldBounds();
            Box box{b.Min(), b.Max()};
            boxes.push_back(box);
            if (!std::isfinite(box.lo.x) || !std::isfinite(box.lo.y) || !std::isfinite(box.hi.x) ||
                !std::isfinite(box.hi.y)) {
                continue;
            }
            minX = finite ? std::min(minX, box.lo.x) : box.lo.x;
            minY = finite ? std::min(minY, box.lo.y) : box.lo.y;
            maxX = finite ? std::max(maxX, box.hi.x) : box.hi.x;
            maxY = finite ? std::max(maxY, box.hi.y) : box.hi.y;
            sizeSum += std::max(box.hi.x - box.lo.x, box.hi.y - box.lo.y);
            ++finite;
        }
        seen.assign(boxes.size(), 0);
        query = 0;
        unbinned.clear();
        cellItems.clear();
        columns = rows = 0;
        if (finite > 0) {
            // Cells about the size of a typical box: most boxes fall into one to four of them.
            float width = std::max(maxX - minX, 1e-3f);
            float height = std::max(maxY - minY, 1e-3f);
            float size = std::max(sizeSum / static_cast<float>(finite), 1e-3f);
            size = std::max({size, width / MAX_CELLS_PER_AXIS, height / MAX_CELLS_PER_AXIS});
            originX = minX;
            originY = minY;
            cellSize = size;
            columns = std::clamp(static_cast<int>(std::ceil(width / size)), 1, MAX_CELLS_PER_AXIS);
            rows = std::clamp(static_cast<int>(std::ceil(height / size)), 1, MAX_CELLS_PER_AXIS);
        }
        const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
        cellStart.assign(cells + 1, 0);
        int x0, x1, y0, y1;
        for (uint32_t i = 0; i < boxes.size(); ++i) {
            if (!Binnable(boxes[i], x0, x1, y0, y1)) {
                unbinned.push_back(i);
                continue;
            }
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    ++cellStart[static_cast<size_t>(y) * columns + x + 1];
                }
            }
        }
        for (size_t cell = 0; cell < cells; ++cell) {
            cellStart[cell + 1] += cellStart[cell];
        }
        cellItems.resize(cells ? cellStart[cells] : 0);
        // seen doubles as the fill cursor of each cell here; it is cleared again below.
        std::vector<uint32_t>& cursor = seen;
        cursor.assign(std::max(cells, boxes.size()), 0);
        for (uint32_t i = 0; i < boxes.size(); ++i) {
            if (!Binnable(boxes[i], x0, x1, y0, y1)) {
                continue;
            }
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    size_t cell = static_cast<size_t>(y) * columns + x;
                    cellItems[cellStart[cell] + cursor[cell]++] = i;
                }
            }
        }
        seen.assign(boxes.size(), 0);
        frame = Time::FrameCount();
        overlapSnapshotStale = false;
    }

    static bool Meets(const Box& b, Vector3 c, float radiusSquared) {
        float dx = std::max({b.lo.x - c.x, 0.0f, c.x - b.hi.x});
        float dy = std::max({b.lo.y - c.y, 0.0f, c.y - b.hi.y});
        float dz = std::max({b.lo.z - c.z, 0.0f, c.z - b.hi.z});
        return dx * dx + dy * dy + dz * dz <= radiusSquared;
    }

    size_t Query(Vector3 c, float radius, Collider** results, size_t capacity) {
        if (++query == 0) { // wrapped: forget old marks so none is mistaken for this query's
            std::fill(seen.begin(), seen.end(), 0);
            query = 1;
        }
        const float r2 = radius * radius;
        size_t found = 0;
        auto test = [&](uint32_t i) {
            if (seen[i] == query) {
                return;
            }
            seen[i] = query;
            if (Meets(boxes[i], c, r2)) {
                results[found++] = colliders[i];
            }
        };
        int x0, x1, y0, y1;
        if (columns > 0 && CellRange(c.x - radius, c.x + radius, originX, cellSize, columns, x0, x1) &&
            CellRange(c.y - radius, c.y + radius, originY, cellSize, rows, y0, y1)) {
            for (int y = y0; y <= y1 && found < capacity; ++y) {
                for (int x = x0; x <= x1 && found < capacity; ++x) {
                    size_t cell = static_cast<size_t>(y) * columns + x;
                    for (uint32_t k = cellStart[cell]; k < cellStart[cell + 1] && found < capacity; ++k) {
                        test(cellItems[k]);
                    }
                }
            }
        }
        for (size_t k = 0; k < unbinned.size() && found < capacity; ++k) {
            test(unbinned[k]);
        }
        return found;
    }
};

OverlapSnapshot& Snapshot() {
    static OverlapSnapshot snapshot;
    return snapshot;
}

} // namespace

size_t Physics::OverlapSphere(Vector3 center, float radius, Collider** results, size_t capacity) {
    if (!results || capacity == 0 || !std::isfinite(center.x) || !std::isfinite(center.y) ||
        !std::isfinite(center.z) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        return 0;
    }
    OverlapSnapshot& snapshot = Snapshot();
    if (overlapSnapshotStale || snapshot.frame != Time::FrameCount()) {
        snapshot.Take();
    }
    return snapshot.Query(center, radius, results, capacity);
}

void Physics::MarkCollidersMoved() {
    overlapSnapshotStale = true;
}

} // namespace Engine
