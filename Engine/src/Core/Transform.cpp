/*
 * Keeps each transform's placement relative to its parent and works out world values by walking up
 * the chain on demand. The parent's child list may contain null gaps, left by departed children so
 * that leaving needs no shifting; siblingIndex is the slot in that list, gaps included. Code that
 * needs true positions closes the gaps first. Reparenting also refreshes the owner's active state.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/SceneObject.h"

#include <algorithm>

namespace Engine {

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const {
    return parent ? parent->LocalToWorldMatrix().MultiplyPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent ? parent->WorldToLocalMatrix().MultiplyPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    // Undoes the parent's rotation: as world = parent * local, local = inverse(parent) * world.
    localRotation = parent ? (parent->Rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::LossyScale() const {
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

void Transform::Rotate(Vector3 degrees, bool relativeToSelf) {
    Quaternion turn = Quaternion::FromEuler(degrees);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left, which turns about the world axes.
        localRotation = (localRotation * turn).Normalized();
    } else {
        SetRotation((turn * Rotation()).Normalized());
    }
}

void Transform::SetParent(Transform* newParent, bool keepWorldPlacement) {
    // Refuses a parent that is this transform or lies below it, since the resulting loop would
    // make every walk up the chain endless.
    if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(*this))) {
        return;
    }
    // The old state and world placement must be read before detaching, as both depend on the old
    // parent.
    bool wasActive = owner->ActiveInHierarchy();
    // The world placement is only worked out when it is to be kept.
    Vector3 worldPosition = keepWorldPlacement ? Position() : Vector3{};
    Quaternion worldRotation = keepWorldPlacement ? Rotation() : Quaternion{};
    Vector3 worldScale = keepWorldPlacement ? LossyScale() : Vector3{};

    DetachFromParent();
    parent = newParent;
    if (parent) {
        // Gaps are squeezed out once they outnumber the children, so a parent whose children are never
        // read does not grow without end.
        if (parent->gaps > parent->children.size() / 2) {
            // With 5 slots and 3 gaps, 3 > 2 closes them; with 4 slots and 2 gaps they stay.
            parent->CloseGapsNow();
        }
        siblingIndex = parent->children.size();
        parent->children.push_back(this);
    }
    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives local scale 3. Under a parent scale of 0
        // no local value could restore it, so the world value is kept.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
    }
    owner->RefreshActivity();
    owner->OnHierarchyActivityMayHaveChanged(wasActive);
}

// From [A, B, C], B leaving gives [A, null, C] with one gap; C leaving next then removes both
// empty slots and brings the count back to 0.
void Transform::DetachFromParent() {
    if (parent) {
        std::vector<Transform*>& siblings = parent->children;
        siblings[siblingIndex] = nullptr;
        ++parent->gaps;
        // Gaps at the end, as when children leave newest first, go at once.
        while (!siblings.empty() && siblings.back() == nullptr) {
            siblings.pop_back();
            --parent->gaps;
        }
        parent = nullptr;
    }
}

// Compacts in place: the write position never passes the read position, so no unread child is
// overwritten. Each kept child learns its new slot, which DetachFromParent relies on.
void Transform::CloseGapsNow() const {
    size_t kept = 0;
    for (Transform* child : children) {
        if (child) {
            child->siblingIndex = kept;
            children[kept++] = child;
        }
    }
    children.resize(kept);
    gaps = 0;
}

size_t Transform::GetSiblingIndex() const {
    if (!parent) {
        return 0;
    }
    parent->CloseGaps();
    return siblingIndex;
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent) {
        return;
    }
    parent->CloseGaps();
    auto& siblings = parent->children;
    const size_t from = siblingIndex;
    // An index past the end means last place. The list holds at least this transform, so size() -
    // 1 does not wrap.
    const size_t to = std::min(index, siblings.size() - 1);
    // A rotation keeps the order of the others.
    if (from < to) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
    // Only the slots between the two places changed. Moving A to 2 in [A, B, C, D] gives [B, C, A,
    // D], and slots 0 to 2 are renumbered.
    for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) {
        siblings[i]->siblingIndex = i;
    }
}

// Looks at direct children only and returns the first match in sibling order. Closing the gaps
// first means no null is dereferenced.
Transform* Transform::FindChild(std::string_view name) const {
    CloseGaps();
    for (Transform* child : children) {
        if (child->owner->Name() == name) {
            return child;
        }
    }
    return nullptr;
}

// True at any depth below the ancestor, but false for the transform itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent; t; t = t->parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace Engine
