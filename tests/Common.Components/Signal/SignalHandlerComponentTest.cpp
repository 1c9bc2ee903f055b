/*
 * Checks that a SignalHandlerComponent takes back its listeners and its query provider when it is
 * destroyed. Listener registers with three signals, a typed signal and a query in its creation
 * step; the tests then destroy the whole object or one component and look at what is left. The
 * signals and the query are globals that outlive each test's runtime, so the fixture empties them
 * after every test.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "CommonCore/Query.h"
#include "CommonCore/Signal/Signal.h"
#include "CommonCore/Signal/TypedSignal.h"

#include <gtest/gtest.h>

namespace {

using Common::Signal::ISignalParameters;
using Common::Signal::Signal;

Signal first("First");
Signal second("Second");
Signal third("Third");
Common::Signal::TypedSignal<int> numbers;
Common::Query<Common::AnyObject, int> answer;

class Listener : public Common::Signal::SignalHandlerComponent {
public:
    int heard = 0;
    int numbersHeard = 0;

protected:
    void OnCreated() override {
        // Must run before any listener is added; the Forgetful class shows that adding one without
        // it fails.
        SignalHandlerComponent::OnCreated();
        AddSignalListener(first, Signal::SignalListener::Bind<&Listener::Hear>(this));
        AddSignalListener(second, Signal::SignalListener::Bind<&Listener::Hear>(this));
        AddSignalListener(third, Signal::SignalListener::Bind<&Listener::Hear>(this));
        // The typed signal and the query go straight into registrations, and they too are undone
        // with the component.
        registrations.Add(
            numbers, Common::Signal::TypedSignal<int>::SignalListener::Bind<&Listener::HearNumber>(this));
        registrations.Provide(answer,
                              Common::Query<Common::AnyObject, int>::Provider::Bind<&Listener::Answer>(this));
    }

private:
    void Hear(const ISignalParameters*) { ++heard; }
    void HearNumber(const int&) { ++numbersHeard; }
    int Answer(const Common::AnyObject&) { return 42; }
};

// Forgets to run the base at-creation step.
class Forgetful : public Common::Signal::SignalHandlerComponent {
protected:
    void OnCreated() override {
        AddSignalListener(first, Signal::SignalListener::Bind<&Forgetful::Hear>(this));
    }

private:
    void Hear(const ISignalParameters*) {}
};

class SignalHandlerComponentTest : public HeadlessFixture {
protected:
    void TearDown() override {
        // The runtime ends first, so components can still remove their own registrations. Clearing
        // afterwards keeps a failed test from leaving listeners bound to destroyed objects.
        HeadlessFixture::TearDown();
        first.ClearListeners();
        second.ClearListeners();
        third.ClearListeners();
        numbers.ClearListeners();
        answer.ClearProvider();
    }
};

TEST_F(SignalHandlerComponentTest, DestroyingTheObjectRemovesEveryRegistration) {
    StartScene([](Engine::Scene& scene) { scene.CreateObject("Listener").AddComponent<Listener>(); });
    Engine::SceneObject* object = Engine::FindActiveObject("Listener");
    Listener* listener = object->GetComponent<Listener>();
    first.Dispatch();
    numbers.Dispatch(1);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(listener->numbersHeard, 1);
    EXPECT_EQ(answer.Execute(), 42);

    // The registrations are gone as soon as this returns, with no frame stepped in between. The
    // listener pointer must not be used after it.
    Engine::Destroy(*object);
    EXPECT_EQ(first.ListenerCount(), 0);
    EXPECT_EQ(second.ListenerCount(), 0);
    EXPECT_EQ(third.ListenerCount(), 0);
    EXPECT_EQ(numbers.ListenerCount(), 0);
    try {
        answer.Execute();
        FAIL() << "a query whose provider is gone must fail";
    } catch (const Common::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "Provider was not specified yet");
    }
}

TEST_F(SignalHandlerComponentTest, DestroyingOnlyTheComponentRemovesItsListenersButKeepsOthers) {
    StartScene([](Engine::Scene& scene) {
        Engine::SceneObject& object = scene.CreateObject("Listener");
        object.AddComponent<Listener>();
        object.AddComponent<Listener>();
    });
    Engine::SceneObject* object = Engine::FindActiveObject("Listener");
    EXPECT_EQ(first.ListenerCount(), 2);
    // Destroys one of the two; the same lookup below then finds the one that is left.
    Engine::Destroy(*object->GetComponent<Listener>());
    EXPECT_EQ(first.ListenerCount(), 1);
    first.Dispatch();
    EXPECT_EQ(object->GetComponent<Listener>()->heard, 1);
}

TEST_F(SignalHandlerComponentTest, ListeningWithoutTheBaseStepLogsAndFailsTheStep) {
    LogCapture log;
    StartScene([](Engine::Scene& scene) { scene.CreateObject("Forgetful").AddComponent<Forgetful>(); });
    // The failure stays inside the creation step: it is logged as one error and one exception,
    // StartScene still returns, and no listener is left behind.
    EXPECT_EQ(first.ListenerCount(), 0);
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
    EXPECT_EQ(log.Messages(Engine::LogType::Exception).size(), 1u);
}

} // namespace
