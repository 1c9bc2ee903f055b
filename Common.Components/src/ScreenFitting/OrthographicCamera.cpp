/*
 * Sets the orthographic size of the camera on the same object and passes the new size to
 * registered observers. Each entry pairs an observer's address with an object id, so that
 * destroyed ones can be recognised without calling them.
 */
#include "Common.Components/ScreenFitting/OrthographicCamera.h"

#include "CommonCore/Assertion.h"

void OrthographicCamera::OnFirstFrame() {
    selfCamera = GetComponent<Engine::Camera>();
}

void OrthographicCamera::AddObserver(OrthographicCameraObserver& observer) {
    const auto* object = dynamic_cast<const Engine::Object*>(&observer);
    observerList.push_back({&observer, object ? object->Id() : Engine::ObjectId{}});
}

void OrthographicCamera::RemoveObserver(OrthographicCameraObserver& observer) {
    // Adding does not check for duplicates, so one observer may have several entries; this removes
    // them all.
    std::erase_if(observerList, [&observer](const Entry& e) { return e.observer == &observer; });
}

void OrthographicCamera::SetOrthoSize(float size) {
    if (!selfCamera) {
        // Asked before its first frame: the camera is found now.
        selfCamera = GetComponent<Engine::Camera>();
    }
    Engine::Camera* camera = selfCamera.Get();
    if (!Common::Assertion::NotNull(camera, this)) {
        return;
    }
    // Set before the observers are told, so they can already read the new size from the camera.
    camera->orthographicSize = size;
    // Dead observers must go first, since the loop below calls through plain pointers.
    std::erase_if(observerList, [](const Entry& e) {
        return e.object.generation != 0 && !Engine::Object::IsAlive(e.object);
    });
    // By index: an observer may add observers while it is told.
    for (size_t i = 0; i < observerList.size(); ++i) {
        observerList[i].observer->OnChangeOrthoSize(size);
    }
}
