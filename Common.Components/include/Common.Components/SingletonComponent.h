#pragma once

#include "Common.Components/DontDestroyOnLoadComponent.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

#include <string>
#include <typeinfo>

namespace Common {

// The single component of type T: the first request makes a scene object named after the type,
// marks it to survive scene loads and adds T; later requests return the same component while it
// lives. If the object is destroyed (a runtime closes), the next request makes a new one.
template <typename T> class SingletonComponent {
public:
    static T& GetInstance() {
        if (T* existing = instance.Get()) {
            return *existing;
        }
        Engine::SceneObject& object = Engine::CreateObject(TypeName());
        object.AddComponent<DontDestroyOnLoadComponent>();
        T& made = object.AddComponent<T>();
        instance = Engine::Weak<T>(made);
        return made;
    }

    static bool HasInstance() { return instance.IsAlive(); }
    static void Forget() { instance.Reset(); }

    // The type's own name without namespaces ("InputProcessorManager").
    static std::string TypeName() {
        std::string name = Engine::Object::TypeNameOf(typeid(T));
        size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

private:
    static inline Engine::Weak<T> instance;
};

} // namespace Common
