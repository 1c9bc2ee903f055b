#pragma once

#include "Common.Components/ScreenFitting/OrthographicCameraObserver.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"

#include <vector>

// Changes the orthographic size of the camera on its own object and tells its observers, in the order
// they were added.
class OrthographicCamera : public Engine::Component {
public:
    // No check for duplicates: an observer added twice is told twice.
    void AddObserver(OrthographicCameraObserver& observer);
    void RemoveObserver(OrthographicCameraObserver& observer);
    void SetOrthoSize(float size);

    size_t ObserverCount() const { return observerList.size(); }

protected:
    void OnFirstFrame() override;

private:
    struct Entry {
        OrthographicCameraObserver* observer;
        // Set when the observer is an engine object: once it is destroyed it is dropped, not called.
        Engine::ObjectId object;
    };

    Engine::Weak<Engine::Camera> selfCamera;
    std::vector<Entry> observerList;
};
