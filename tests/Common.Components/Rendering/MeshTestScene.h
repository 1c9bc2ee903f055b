/*
 * Sets up a scene with a small screen, a camera and an offscreen picture, so that tests can build
 * meshes in code and check the pixels they produce. Derived fixtures run this SetUp first, add
 * objects with Object or MeshObject, and call Render before they read the picture.
 */
#pragma once

#include "HeadlessFixture.h"
#include "PictureKit.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/OffscreenRenderer.h"

#include <memory>

// A 100 x 100 screen seen by a camera 5 units high each way: 10 pixels a unit, the origin at (50, 50).
class MeshTestScene : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        platform.SetScreenSize(100, 100);
        StartScene([](Engine::Scene&) {});
        AddMainCamera(5.0f);
    }

    Engine::SceneObject& Object(const char* name, Engine::Vector3 at = {}) {
        Engine::SceneObject& object = runtime->CreateObject(name);
        object.GetTransform().SetPosition(at);
        return object;
    }

    // An object with a mesh filter and a mesh renderer.
    Engine::SceneObject& MeshObject(const char* name, Engine::Vector3 at = {}, Engine::MeshRef mesh = nullptr,
                                    Engine::MaterialRef material = nullptr) {
        Engine::SceneObject& object = Object(name, at);
        object.AddComponent<Engine::MeshFilter>().SetMesh(std::move(mesh));
        object.AddComponent<Engine::MeshRenderer>().SetMaterial(std::move(material));
        return object;
    }

    static Engine::MaterialRef Textured(Engine::TextureRef texture) {
        auto m = std::make_shared<Engine::Material>();
        m->SetMainTexture(std::move(texture));
        return m;
    }

    void Render() {
        // The frame runs before the drawing, so that components which prepare their meshes during
        // a frame have done so when the picture is taken.
        StepFrames(1);
        picture.RenderScene();
    }

    // Same size as the screen set in SetUp, so screen positions and picture pixels agree.
    Engine::OffscreenRenderer picture{100, 100};
};
