#include "App/Monkey.h"

#include "App/Script.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Ui/UiButton.h"

namespace App {

std::vector<Engine::SceneObject*> Monkey::TapTargets() {
    std::vector<Engine::SceneObject*> targets;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    for (size_t s = 0; s < runtime.SceneCount(); ++s) {
        Engine::Scene& scene = runtime.GetScene(s);
        for (size_t i = 0; i < scene.ObjectCount(); ++i) {
            Engine::SceneObject& object = scene.GetObject(i);
            if (!object.ActiveInHierarchy() ||
                (!object.GetComponent<Engine::UiButton>() && !object.GetComponent<Engine::Collider>())) {
                continue;
            }
            if (runtime.IsUnderPointer(object, ScriptRunner::ScreenCentre(object))) {
                targets.push_back(&object);
            }
        }
    }
    return targets;
}

Monkey::Monkey(Engine::Runtime& r, Engine::HeadlessPlatform& p) : runtime(&r), platform(&p) {}

} // namespace App
