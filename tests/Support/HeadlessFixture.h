#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// A headless engine for one test: builds a scene in code, steps frames with a fixed frame time and
// injects pointer events by screen or world position. Each test has a new, empty save folder: a new
// player's, where no game has been played yet.
class HeadlessFixture : public ::testing::Test {
protected:
    HeadlessFixture();
    ~HeadlessFixture() override;
    void SetUp() override;
    void TearDown() override;

    Engine::Runtime& RuntimeRef() { return *runtime; }

    // Registers the builder as scene "Test" and starts the runtime with it.
    void StartScene(std::function<void(Engine::Scene&)> builder);
    void StepFrames(int count = 1);
    // The frames that make up this many seconds at the platform's frame time, and one more, so that
    // what falls due at that moment has run.
    void StepSeconds(float seconds);

    // A main camera at (0, 0, -10) showing orthographicSize world units above and below the centre.
    Engine::Camera& AddMainCamera(float orthographicSize = 5.0f);

    Engine::Vector2 WorldToScreen(Engine::Vector3 world) const;
    void PressAt(Engine::Vector3 world) { platform.Press(WorldToScreen(world)); }
    void MoveTo(Engine::Vector3 world) { platform.Move(WorldToScreen(world)); }
    void ReleaseAt(Engine::Vector3 world) { platform.Release(WorldToScreen(world)); }
    // Press, one frame, release, one frame.
    void TapAt(Engine::Vector3 world);
    // A tap at the centre of the active UI element of that name, as a player would click it; fails the
    // test when there is none.
    void Click(const char* name);
    // The text of the active UI text of that name, "(inactive)" when there is none.
    std::string TextOf(const char* name) const;

    std::filesystem::path saveFolder;
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
};
