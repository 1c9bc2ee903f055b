/*
 * Setters that share the signature of a track's apply function, each writing one sampled number to
 * a scene object's transform or active flag.
 */
#include "Engine/Render/AnimationClip.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

void AnimationClip::LocalPositionX(SceneObject& target, float value) {
    Transform& t = target.GetTransform();
    Vector3 p = t.LocalPosition();
    t.SetLocalPosition({value, p.y, p.z});
}

void AnimationClip::LocalPositionY(SceneObject& target, float value) {
    Transform& t = target.GetTransform();
    Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, value, p.z});
}

void AnimationClip::LocalScale(SceneObject& target, float value) {
    target.GetTransform().SetLocalScale({value, value, value});
}

void AnimationClip::Active(SceneObject& target, float value) {
    // Values between keys are fractions, so a track going from 0 to 1 switches the object on just
    // past halfway.
    target.SetActive(value > 0.5f);
}

} // namespace Engine
