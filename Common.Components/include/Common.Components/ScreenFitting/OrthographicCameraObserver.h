#pragma once

// Told when an orthographic camera's size changes.
class OrthographicCameraObserver {
public:
    virtual ~OrthographicCameraObserver() = default;
    virtual void OnChangeOrthoSize(float newSize) = 0;
};
