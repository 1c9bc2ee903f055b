#include "Engine/Physics/Physics.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

namespace {

struct PhysicsState;
PhysicsState& State();
// The enabled colliders, in the order they were enabled. Each leaves the list as it is disabled, so
// every handle in it names a live collider.
std::vector<Weak<Collider>>& Colliders();
// Set when the enabled colliders change, so that the overlap snapshot is taken again.
bool& SnapshotStale();

} // namespace

void Physics::Register(Collider& collider) {
    // The core knows pickers, not physics: the first collider of a runtime adds the world's.
    Runtime::Current().AddPicker(&Physics::PickAtScreenPoint, nullptr, Runtime::WORLD_PICK_PRIORITY);
    Colliders().push_back(Weak<Collider>(collider));
    SnapshotStale() = true;
}
void Physics::Unregister(Collider& collider) {
    if (!Runtime::StateIfMade<PhysicsState>()) {
        return;
    }
    const ObjectId id = collider.Id();
    std::erase_if(Colliders(), [id](const Weak<Collider>& c) { return c.Id() == id; });
    SnapshotStale() = true;
}
size_t Physics::EnabledColliderCount() {
    return Colliders().size();
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    for (const Weak<Collider>& handle : Colliders()) {
        Collider* c = handle.Get();
        float d;
        if (c && c->Raycast(ray, maxDistance, d) && d < best) {
            best = d;
            hit = {c, d};
            found = true;
        }
    }
    return found;
}

Collider* Physics::OverlapPoint2D(Vector2 worldPoint) {
    for (const Weak<Collider>& handle : Colliders()) {
        Collider* c = handle.Get();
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

// The enabled colliders' world boxes, binned into a uniform grid over x and y. Each box is binned into
// every cell that its box grown by the reach touches, the reach being the largest radius asked for
// since the snapshot before: a query then looks into the one cell under its centre and tests the few
// boxes listed there. A larger radius bins the boxes again. Lists are kept between snapshots, so that taking
// one allocates nothing once they have grown. The colliders it lists are good for the frame it was taken
// in only: it is taken again at the first query of a frame and whenever the enabled colliders change.
class OverlapSnapshot {
public:
    int64_t frame = -1;

    void Take() {
        const std::vector<Weak<Collider>>& live = Colliders();
        colliders.clear();
        boxes.clear();
        for (const Weak<Collider>& handle : live) {
            Collider* c = handle.Get();
            if (!c) {
                continue;
            }
            Bounds b = c->WorldBounds();
            Box box{b.Min(), b.Max()};
            // A box with no place (NaN from a broken transform) can meet nothing.
            if (!std::isnan(box.lo.x + box.lo.y + box.lo.z + box.hi.x + box.hi.y + box.hi.z)) {
                colliders.push_back(c);
                boxes.push_back(box);
            }
        }
        // The reach is what the last snapshot's queries asked for, so that one far-reaching query does
        // not slow every later snapshot down.
        reach = reachAsked;
        reachAsked = 0.0f;
        Bin();
        frame = Time::FrameCount();
        SnapshotStale() = false;
    }

    size_t Query(Vector3 c, float radius, Collider** results, size_t capacity) {
        reachAsked = std::max(reachAsked, radius);
        if (radius > reach) {
            reach = radius;
            Bin();
        }
        const float r2 = radius * radius;
        size_t found = 0;
        const float x = (c.x - originX) * perCell;
        const float y = (c.y - originY) * perCell;
        // Outside the grid no binned box can be within reach.
        if (columns > 0 && x >= 0.0f && y >= 0.0f && x < static_cast<float>(columns) &&
            y < static_cast<float>(rows)) {
            const size_t cell = static_cast<size_t>(static_cast<int>(y)) * columns + static_cast<size_t>(x);
            // Lists come in fours (padded with boxes that meet nothing): all four are tested, then each
            // is written and counted only if it met, without a branch that random queries would
            // mispredict. Near the end of the caller's buffer the writes go one by one.
            const Binned* item = cellItems.data() + cellStart[cell];
            const Binned* const last = cellItems.data() + cellStart[cell + 1];
            for (; item != last; item += 4) {
                const bool met[4] = {Meets(item[0].box, c, r2), Meets(item[1].box, c, r2),
                                     Meets(item[2].box, c, r2), Meets(item[3].box, c, r2)};
                if (capacity - found >= 4) {
                    for (int k = 0; k < 4; ++k) {
                        results[found] = colliders[item[k].index];
                        found += met[k];
                    }
                } else {
                    for (int k = 0; k < 4 && found < capacity; ++k) {
                        if (met[k]) {
                            results[found++] = colliders[item[k].index];
                        }
                    }
                }
                if (found == capacity) {
                    return found;
                }
            }
        }
        for (uint32_t i : unbinned) {
            if (Meets(boxes[i], c, r2)) {
                results[found++] = colliders[i];
                if (found == capacity) {
                    return found;
                }
            }
        }
        return found;
    }

private:
    struct Box {
        Vector3 lo;
        Vector3 hi;
    };
    // A box as listed in a cell: a copy, so that a query reads one list straight through.
    struct Binned {
        Box box;
        uint32_t index;
    };
    static constexpr int MAX_CELLS_PER_AXIS = 128;
    static constexpr float CELL_SHARE = 0.25f;
    // A grown box spanning more cells than this is tested by every query instead of being binned.
    static constexpr int MAX_CELLS_PER_BOX = 64;

    static bool Finite(const Box& b) {
        return std::isfinite(b.lo.x) && std::isfinite(b.lo.y) && std::isfinite(b.hi.x) &&
               std::isfinite(b.hi.y);
    }

    void Bin() {
        float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f, sizeSum = 0.0f;
        int finite = 0;
        for (const Box& box : boxes) {
            if (!Finite(box)) {
                continue;
            }
            minX = finite ? std::min(minX, box.lo.x) : box.lo.x;
            minY = finite ? std::min(minY, box.lo.y) : box.lo.y;
            maxX = finite ? std::max(maxX, box.hi.x) : box.hi.x;
            maxY = finite ? std::max(maxY, box.hi.y) : box.hi.y;
            sizeSum += std::max(box.hi.x - box.lo.x, box.hi.y - box.lo.y);
            ++finite;
        }
        unbinned.clear();
        cellItems.clear();
        columns = rows = 0;
        if (finite > 0) {
            // The grid spans the grown boxes.
            minX -= reach;
            minY -= reach;
            maxX += reach;
            maxY += reach;
            float width = std::max(maxX - minX, 1e-3f);
            float height = std::max(maxY - minY, 1e-3f);
            // A quarter of a typical grown box: a query's cell then lists little more than the boxes
            // that can reach it, while each box goes into some twenty-five cells.
            float size = std::max((sizeSum / static_cast<float>(finite) + 2.0f * reach) * CELL_SHARE, 1e-3f);
            size = std::max({size, width / MAX_CELLS_PER_AXIS, height / MAX_CELLS_PER_AXIS});
            originX = minX;
            originY = minY;
            perCell = 1.0f / size;
            columns = std::clamp(static_cast<int>(std::ceil(width / size)), 1, MAX_CELLS_PER_AXIS);
            rows = std::clamp(static_cast<int>(std::ceil(height / size)), 1, MAX_CELLS_PER_AXIS);
        }
        const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
        // Room for the largest grid and for every box in its most cells, so that snapshots of moving
        // colliders never grow the lists again.
        constexpr size_t MOST_CELLS = static_cast<size_t>(MAX_CELLS_PER_AXIS) * MAX_CELLS_PER_AXIS;
        cellStart.reserve(MOST_CELLS + 1);
        fill.reserve(MOST_CELLS);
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
            // Each list is padded to a whole number of fours.
            cellStart[cell + 1] = cellStart[cell] + ((cellStart[cell + 1] + 3) & ~3u);
        }
        const size_t items = cells ? cellStart[cells] : 0;
        if (cellItems.capacity() < items) {
            cellItems.reserve(items + items / 2); // a little room, so that a slightly busier frame fits
        }
        // Boxes that meet nothing: the clamp of any point into them is infinitely far away.
        constexpr float INF = std::numeric_limits<float>::infinity();
        cellItems.assign(items, Binned{{{INF, INF, INF}, {-INF, -INF, -INF}}, 0});
        fill.assign(cells, 0);
        for (uint32_t i = 0; i < boxes.size(); ++i) {
            if (!Binnable(boxes[i], x0, x1, y0, y1)) {
                continue;
            }
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    size_t cell = static_cast<size_t>(y) * columns + x;
                    cellItems[cellStart[cell] + fill[cell]++] = {boxes[i], i};
                }
            }
        }
    }

    // Cell index range of [lo, hi] along one axis, clamped to the grid.
    void CellRange(float lo, float hi, float origin, int cells, int& first, int& last) const {
        float a = (lo - origin) * perCell;
        float b = (hi - origin) * perCell;
        first = a <= 0.0f ? 0 : std::min(static_cast<int>(a), cells - 1);
        last = b >= static_cast<float>(cells - 1) ? cells - 1 : std::max(static_cast<int>(b), 0);
    }

    // The cells the box grown by the reach covers, unless it is not finite or covers too many.
    bool Binnable(const Box& b, int& x0, int& x1, int& y0, int& y1) const {
        if (columns == 0 || !Finite(b)) {
            return false;
        }
        CellRange(b.lo.x - reach, b.hi.x + reach, originX, columns, x0, x1);
        CellRange(b.lo.y - reach, b.hi.y + reach, originY, rows, y0, y1);
        return (x1 - x0 + 1) * (y1 - y0 + 1) <= MAX_CELLS_PER_BOX;
    }

    // The centre clamped into the box is the box's nearest point: written this way the test compiles to
    // plain min and max instructions, where a max against zero would become a branch that random
    // queries mispredict.
    static bool Meets(const Box& b, Vector3 c, float radiusSquared) {
        float dx = c.x - std::min(std::max(c.x, b.lo.x), b.hi.x);
        float dy = c.y - std::min(std::max(c.y, b.lo.y), b.hi.y);
        float dz = c.z - std::min(std::max(c.z, b.lo.z), b.hi.z);
        return dx * dx + dy * dy + dz * dz <= radiusSquared;
    }

    std::vector<Collider*> colliders;
    std::vector<Box> boxes;
    std::vector<uint32_t> cellStart; // cells + 1 offsets into cellItems
    std::vector<Binned> cellItems;
    std::vector<uint32_t> fill; // per cell, how many items it has been given while binning
    std::vector<uint32_t> unbinned;
    float reach = 0.0f;
    float reachAsked = 0.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    float perCell = 1.0f;
    int columns = 0;
    int rows = 0;
};

struct PhysicsState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Physics;
    std::vector<Weak<Collider>> colliders;
    bool snapshotStale = true;
    OverlapSnapshot snapshot;
};

PhysicsState& State() {
    return Runtime::StateOf<PhysicsState>();
}
std::vector<Weak<Collider>>& Colliders() {
    return State().colliders;
}
bool& SnapshotStale() {
    return State().snapshotStale;
}

} // namespace

size_t Physics::OverlapSphere(Vector3 center, float radius, Collider** results, size_t capacity) {
    if (!results || capacity == 0 || !std::isfinite(center.x) || !std::isfinite(center.y) ||
        !std::isfinite(center.z) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        return 0;
    }
    PhysicsState& state = State();
    if (state.snapshotStale || state.snapshot.frame != Time::FrameCount()) {
        state.snapshot.Take();
    }
    return state.snapshot.Query(center, radius, results, capacity);
}

void Physics::MarkCollidersMoved() {
    SnapshotStale() = true;
}

} // namespace Engine
