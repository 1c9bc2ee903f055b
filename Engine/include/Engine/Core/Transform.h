#pragma once

#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

// Placement of a scene object: local position, rotation and scale relative to its parent.
// Every scene object has exactly one; it lives and dies with its object.
class Transform {
public:
    explicit Transform(SceneObject& newOwner) : owner(&newOwner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner; }

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p) { localPosition = p; }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& q) { localRotation = q; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s) { localScale = s; }
    Vector3 LocalEulerAngles() const { return localRotation.ToEuler(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::FromEuler(degrees); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::FromEuler(degrees)); }
    // World scale, ignoring any skew that rotated, non-uniformly scaled parents make.
    Vector3 LossyScale() const;

    // Turns by the given Euler angles, in local space (relativeToSelf) or in world space.
    void Rotate(Vector3 degrees, bool relativeToSelf = true);

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }

    Transform* Parent() const { return parent; }
    // Re-parents; with keepWorldPlacement the object stays where it is in the world, otherwise its
    // local values are kept and it moves with the new parent. nullptr makes it a root.
    void SetParent(Transform* newParent, bool keepWorldPlacement = true);
    // Children in the order they were parented.
    size_t ChildCount() const {
        CloseGaps();
        return children.size();
    }
    Transform& GetChild(size_t index) const {
        CloseGaps();
        return *children[index];
    }
    // Place among the parent's children (0 for a root). Setting it moves the child there, the others
    // keeping their order; an index past the end puts it last.
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // First direct child whose scene object has that name.
    Transform* FindChild(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Lifecycle;
    void DetachFromParent();
    // Removes the gaps that detached children left, keeping the order of the rest.
    void CloseGaps() const {
        if (gaps != 0) {
            CloseGapsNow();
        }
    }
    void CloseGapsNow() const;

    SceneObject* owner;
    Transform* parent = nullptr;
    // A detached child leaves a null in its place and is only squeezed out when the children are next
    // read, so that re-parenting out of a parent with many children does not search or shift them.
    mutable std::vector<Transform*> children;
    mutable size_t gaps = 0;
    // Where this transform stands in its parent's children.
    mutable size_t siblingIndex = 0;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};
};

} // namespace Engine
