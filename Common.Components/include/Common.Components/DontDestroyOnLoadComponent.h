#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"

namespace Common {

// Marks its scene object, at creation, to survive the loading of other scenes.
class DontDestroyOnLoadComponent : public Engine::Component {
protected:
    void OnCreated() override { Owner().SetSurvivesSceneLoads(true); }
};

} // namespace Common
