#pragma once

#include "Common.Components/Fsm/Fsm.h"
#include "Common.Components/Time/TimeReference.h"
#include "Common.Components/Time/TimeReferencePool.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "HeadlessFixture.h"

#include <memory>
#include <string>

// A scene with an object that carries every kind of thing the actions write (transform, UI rect,
// image, audio source) and a second object to move toward, plus a machine with a "Run" state whose
// "Done" and "Leave" events lead to "End". Frames are stepped by hand so that the frame time is exact.
class ActionFixture : public HeadlessFixture {
protected:
    static constexpr const char* REFERENCE = "Actions";

    void SetUp() override {
        HeadlessFixture::SetUp();
        Restore();
        reference = Common::Time::TimeReferencePool::GetInstance().Add(REFERENCE);
        StartScene([](Engine::Scene&) {});
        mover = &runtime->CreateObject("Mover");
        rect = &mover->AddComponent<Engine::UiRect>();
        image = &mover->AddComponent<Engine::UiImage>();
        audio = &mover->AddComponent<Engine::AudioSource>();
        goal = &runtime->CreateObject("Goal");
        NewMachine();
    }

    // A fresh machine: Run, whose "Done" and "Leave" lead to End, and End without actions.
    void NewMachine() {
        fsm = std::make_unique<Common::Fsm::Fsm>("Actions");
        run = &fsm->AddState("Run");
        end = &fsm->AddState("End");
        run->AddTransition("Done", *end);
        run->AddTransition("Leave", *end);
    }

    void TearDown() override {
        Restore();
        HeadlessFixture::TearDown();
    }

    static void Restore() {
        Common::Time::TimeReferencePool::GetInstance().Reset();
        Common::Time::TimeReference::GetDefaultInstance()->SetTimeScale(1.0f);
    }

    void Frame(float deltaTime) {
        Engine::Time::BeginFrame(deltaTime);
        fsm->Update();
    }

    std::string Current() const {
        return fsm->GetCurrentState() ? fsm->GetCurrentState()->GetName() : "<none>";
    }

    std::shared_ptr<Common::Time::TimeReference> reference;
    std::unique_ptr<Common::Fsm::Fsm> fsm;
    Common::Fsm::FsmState* run = nullptr;
    Common::Fsm::FsmState* end = nullptr;
    Engine::SceneObject* mover = nullptr;
    Engine::SceneObject* goal = nullptr;
    Engine::UiRect* rect = nullptr;
    Engine::UiImage* image = nullptr;
    Engine::AudioSource* audio = nullptr;
};
