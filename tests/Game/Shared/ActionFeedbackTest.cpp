/*
 * Plays two games through simulated presses, moves and releases, and checks that what the player
 * does is answered by a changed picture and the right sound effect within a frame. An action
 * carries its input, the objects to watch and the expected clip; the fixture turns the watched
 * objects into text before the input and after each frame, and compares that text along with the
 * mixer's history. Each test is one continuous session, so its actions must keep their order: one
 * leaves behind the bowl, stock, customer or voter state that the next relies on.
 */
#include "HeadlessFixture.h"
#include "SignalWatcher.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/CustomersController.h"
#include "Game/Porridge/Ingredient.h"
#include "Game/Porridge/LugawController.h"
#include "Game/Porridge/PorridgeScene.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterGenerator.h"
#include "Game/Voter/VoterScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a player can see of an object and everything under it: what is shown, where, how big, in which
// colour and picture, and whether a button is held down (drawn shaded and smaller).
void Describe(std::ostringstream& out, const Engine::SceneObject& object) {
    // A hidden object ends here with a minus sign, so changes beneath it do not count as something
    // the player sees.
    out << object.Name() << (object.ActiveInHierarchy() ? "+" : "-");
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Scale is written but position is not, so an object that only moves keeps the same
    // description. A dragged object has to change in some other way, such as its size, to count as
    // answered.
    const Engine::Vector3 scale = object.GetTransform().LocalScale();
    out << "s" << scale.x << "," << scale.y;
    if (const auto* r = object.GetComponent<Engine::SpriteRenderer>()) {
        out << " spr" << (r->sprite ? r->sprite->name : "") << r->color.r << r->color.a;
    }
    if (const auto* rect = object.GetComponent<Engine::UiRect>()) {
        out << " rect" << rect->size.x << "," << rect->size.y;
    }
    if (const auto* image = object.GetComponent<Engine::UiImage>()) {
        out << " img" << (image->sprite ? image->sprite->name : "") << image->color.r;
    }
    if (const auto* text = object.GetComponent<Engine::UiText>()) {
        out << " txt" << text->text << "@" << text->fontSize;
    }
    if (const auto* button = object.GetComponent<Engine::UiButton>()) {
        out << " held" << button->IsHeld();
    }
    if (const auto* particles = object.GetComponent<Engine::ParticleSystem>()) {
        out << " particles" << particles->ParticleCount();
    }
    // Children are included so that watching a parent also catches a change deep below it. The
    // brackets keep the nesting in the text, so the same parts arranged differently do not read
    // alike.
    const Engine::Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        out << "(";
        Describe(out, t.GetChild(i).Owner());
        out << ")";
    }
}

// One player action: its input, each event followed by exactly one frame, and what answers it on screen.
struct Action {
    std::string what;
    std::function<std::vector<std::function<void()>>()> events; // made when the action is played
    // A change in one of these is enough, because their descriptions are joined into one text. The
    // list must not be empty: the failure messages name its first entry.
    std::vector<std::string> shownBy;                           // objects whose look must change
    // Empty means the action must be silent, and then a single effect fails it.
    std::string heard;                                          // the effect that must start
};

class ActionFeedback : public HeadlessFixture {
protected:
    // A save folder where both games have been played: no first-play hint stands over their titles.
    void SetUp() override {
        HeadlessFixture::SetUp();
        Game::PlayedGames::MarkPlayed("Porridge");
        Game::PlayedGames::MarkPlayed("Voter");
    }

    std::string Look(const std::vector<std::string>& names) {
        std::ostringstream out;
        for (const std::string& name : names) {
            // An object that is not found still leaves a mark, so one that appears or goes away
            // during the action counts as a change.
            if (Engine::SceneObject* object = Engine::FindActiveObject(name)) {
                Describe(out, *object);
            } else {
                out << name << " absent";
            }
            out << "|";
        }
        return out.str();
    }

    // Plays the action and checks that its sound starts by the frame after its last event, and that by
    // the end of that frame something of it looks different: a sound never comes without a picture.
    // Every effect heard was asked for on the sound-effect signal: nothing plays on a source directly.
    void Play(const Action& action) {
        SCOPED_TRACE(action.what);
        // The input is made here, once, so its screen positions come from the scene as the
        // previous action left it.
        const std::vector<std::function<void()>> events = action.events();
        ASSERT_FALSE(events.empty());
        // The history is cleared and the watcher started together, before the first event, so that
        // the two counts compared at the end cover the same frames.
        Engine::AudioMixer::ClearHistory();
        SignalWatcher requests;
        requests.Watch(Game::CommonSignals::PLAY_SOUND_EFFECT, "sound");
        const std::string before = Look(action.shownBy);
        bool shown = false;
        for (const auto& event : events) {
            event();
            StepFrames(1);
            // Once set, this stays set: a button that shrinks on the press and is back to its old
            // look after the release has still been seen to answer.
            shown = shown || Look(action.shownBy) != before;
            // The history is not cleared between events, so a sound in one frame with the first
            // visible change in the next fails at the earlier frame. Starts of every kind count
            // here, not just one-shots.
            const bool heardNow = !Engine::AudioMixer::History().empty();
            EXPECT_TRUE(shown || !heardNow)
                << "heard before anything of " << action.shownBy.front() << " changed";
        }
        EXPECT_TRUE(shown) << "nothing of " << action.shownBy.front() << " changed";
        // Effects are the one-shot starts; anything else the mixer started is left out of the
        // comparison with the signal.
        std::vector<std::string> heard;
        for (const auto& started : Engine::AudioMixer::History()) {
            if (started.oneShot) {
                heard.push_back(started.clipName);
            }
        }
        EXPECT_EQ(heard.size(), requests.Fired().size())
            << ::testing::PrintToString(heard)
            << " heard, asked for on the signal: " << requests.Fired().size();
        if (action.heard.empty()) {
            EXPECT_TRUE(heard.empty()) << ::testing::PrintToString(heard);
            return;
        }
        // The expected clip only has to be among those heard, so an action may set off further
        // effects as long as each has its request on the signal.
        EXPECT_NE(std::find(heard.begin(), heard.end(), action.heard), heard.end())
            << "no " << action.heard << " among " << ::testing::PrintToString(heard);
    }

    Engine::Vector2 ScreenOf(const char* name) {
        Engine::SceneObject* object = Engine::FindActiveObject(name);
        EXPECT_TRUE(object) << name;
        if (!object) {
            return {};
        }
        // Interface objects are found by the centre of their rectangle on screen, and the rest by
        // projecting their world position. A missing object fails the test but still yields a
        // default point, so the caller can go on.
        if (const auto* rect = object->GetComponent<Engine::UiRect>()) {
            return Engine::UiCanvas::ScreenRect(*rect).Center();
        }
        return WorldToScreen(object->GetTransform().Position());
    }

    // A press and a release where the named object is.
    std::vector<std::function<void()>> TapOn(std::string name) {
        // The point is worked out once, so the release lands exactly where the press did even if
        // the object moves or changes size in between.
        const Engine::Vector2 at = ScreenOf(name.c_str());
        return {[this, at] { platform.Press(at); }, [this, at] { platform.Release(at); }};
    }

    // Four events, and so four frames when played: press, move halfway, move to the end, release.
    // The target is a world position, while the start is looked up by name.
    std::vector<std::function<void()>> DragTo(const char* from, Engine::Vector3 to) {
        const Engine::Vector2 start = ScreenOf(from);
        const Engine::Vector2 end = WorldToScreen(to);
        return {[this, start] { platform.Press(start); },
                [this, start, end] { platform.Move((start + end) * 0.5f); },
                [this, end] { platform.Move(end); }, [this, end] { platform.Release(end); }};
    }
};

TEST_F(ActionFeedback, EveryPorridgeActionIsHeardAndSeenWithinAFrame) {
    Game::RegisterStartupHooks();
    StartScene(&Game::PorridgeScene::Build);
    StepFrames(2);
    auto* customers = Engine::FindActiveObject("Game")->GetComponent<Game::CustomersController>();
    auto* controller = Engine::FindActiveObject("Game")->GetComponent<Game::LugawController>();
    // Looks the customer up again at each call, because the one at the counter changes during the
    // test. There must be a current customer when it is called.
    const auto customerAt = [customers] { return customers->CurrentCustomer()->GetBounds().center; };
    const auto source = [](const Game::Ingredient& i) { return "Source." + std::string(i.id); };
    const auto stock = [](const Game::Ingredient& i) { return "Stock." + std::string(i.id); };
    const Game::Ingredient& bowl = Game::Ingredient::ALL[0];
    const Game::Ingredient& lugaw = Game::Ingredient::ALL[1];

    Play({"the start button", [&] { return TapOn("StartButton"); }, {"StartButton", "TitleScreen"}, "Click"});
    // Returns at once if a customer is already waiting, and gives up after 900 frames. The null
    // check comes first because the counter can be empty.
    const auto waitForCustomer = [&] {
        for (int frame = 0; frame < 900 && !(controller->GameStarted() && customers->CurrentCustomer() &&
                                             customers->CurrentCustomer()->IsWaiting());
             ++frame) {
            StepFrames(1);
        }
        ASSERT_TRUE(customers->CurrentCustomer() && customers->CurrentCustomer()->IsWaiting());
    };
    waitForCustomer(); // the countdown; a customer comes to the counter
    // A topping the order lacks makes the wrong bowl.
    const Game::BowlValue order = customers->CurrentCustomer()->Order();
    // Toppings start at index 2, after the bowl and the lugaw. The loop keeps the last one the
    // order lacks; which one does not matter, but there must be one for the wrong bowl below.
    const Game::Ingredient* unordered = nullptr;
    for (size_t i = 2; i < Game::Ingredient::ALL.size(); ++i) {
        if (!order.Contains(Game::Ingredient::ALL[i])) {
            unordered = &Game::Ingredient::ALL[i];
        }
    }
    ASSERT_TRUE(unordered);

    // Lugaw needs a bowl to go into, so this must come before the bowl is taken. Its stock label
    // is watched because there is no bowl to show the answer.
    Play({"the lugaw before the bowl", [&] { return TapOn(source(lugaw)); }, {stock(lugaw)}, "Invalid"});
    Play({"the bowl's source", [&] { return TapOn(source(bowl)); }, {"Bowl", stock(bowl)}, "Valid"});
    Play({"the lugaw", [&] { return TapOn(source(lugaw)); }, {"Bowl", stock(lugaw)}, "Valid"});
    Play({"a topping", [&] { return TapOn(source(*unordered)); }, {"Bowl", stock(*unordered)}, "Valid"});
    Play({"the wrong bowl to the customer",
          [&] { return DragTo("Bowl", customerAt()); },
          {"Bowl"},
          "WrongBowl"});
    waitForCustomer();
    Play({"the bowl's source again", [&] { return TapOn(source(bowl)); }, {"Bowl", stock(bowl)}, "Valid"});
    Play({"the bowl into the bin",
          [&] { return DragTo("Bowl", Engine::FindActiveObject("TrashBin")->GetTransform().Position()); },
          {"Bowl"},
          "Discard"});
    // Empty the bowls' source: a bowl taken and thrown away until none is left.
    for (int i = 0;
         i < 9 && Engine::FindActiveObject("Stock.PaperBowl")->GetComponent<Engine::UiText>()->text != "0";
         ++i) {
        // These rounds only use up stock and are not checked as actions, but they keep one frame
        // per event as in a played action. Nine rounds is the limit in case the label never
        // reaches zero.
        for (const auto& event : TapOn(source(bowl))) {
            event();
            StepFrames(1);
        }
        for (const auto& event :
             DragTo("Bowl", Engine::FindActiveObject("TrashBin")->GetTransform().Position())) {
            event();
            StepFrames(1);
        }
    }
    // Tells a loop that emptied the source from one that merely ran out of rounds.
    ASSERT_EQ(TextOf("Stock.PaperBowl"), "0");
    // Seen, never heard: a press on an empty source makes no sound.
    Play({"an empty source", [&] { return TapOn(source(bowl)); }, {"Refill.PaperBowl", stock(bowl)}, ""});
    Play({"a refill button", [&] { return TapOn("Refill.PaperBowl"); }, {"Refill.PaperBowl"}, "Click"});
    StepFrames(1);     // the refill lands in the frame after the click
    waitForCustomer(); // the next customer comes
    // Read only now, since the order belongs to the new customer. The list begins with the bowl,
    // then the lugaw, so going through it in order puts the bowl down before its contents. The
    // refill above is what makes a bowl available again.
    const Game::BowlValue next = customers->CurrentCustomer()->Order();
    for (const Game::Ingredient& i : Game::Ingredient::ALL) {
        if (next.Contains(i)) {
            Play({"an ordered ingredient", [&] { return TapOn(source(i)); }, {"Bowl"}, "Valid"});
        }
    }
    Play({"a correct serving",
          [&] { return DragTo("Bowl", customerAt()); },
          {"ServeBurst", "ScoreLabel", "Bowl"}, // the bowl lifts as it is picked up
          "CorrectBowl"});
    Play({"the pause button", [&] { return TapOn("PauseButton"); }, {"PauseButton"}, "Refill"});
    Play({"the resume button", [&] { return TapOn("ResumeButton"); }, {"ResumeButton"}, "Click"});
    // Switching the sound off is silent, and switching it back on is heard. The second tap also
    // leaves the sound on.
    Play({"the mute button", [&] { return TapOn("MuteButton"); }, {"MuteButton"}, ""});
    Play({"the mute button again", [&] { return TapOn("MuteButton"); }, {"MuteButton"}, "Click"});
}

TEST_F(ActionFeedback, EveryVoterActionIsHeardAndSeenWithinAFrame) {
    Game::RegisterStartupHooks();
    StartScene(&Game::VoterScene::Build);
    StepFrames(2);
    Play({"the start button", [&] { return TapOn("StartButton"); }, {"StartButton", "TitleScreen"}, "Click"});
    auto* controller = Engine::FindActiveObject("Game")->GetComponent<Game::QuorlanController>();
    for (int frame = 0; frame < 900 && !controller->Started(); ++frame) {
        StepFrames(1);
    }
    auto* generator = Engine::FindActiveObject("VoterGenerator")->GetComponent<Game::VoterGenerator>();
    // Returns a name rather than the object, because the taps and the watched objects are looked
    // up by name. That name has to single out the voter among the active objects. Voters that are
    // gone or hidden are passed over.
    const auto first = [generator](const Game::VoterType& type) -> std::string {
        for (int32_t i = 0; i < generator->GeneratedVoters().Count(); ++i) {
            Engine::SceneObject* v = generator->GeneratedVoters()[i].Get();
            if (v && v->ActiveInHierarchy() && v->GetComponent<Game::Voter>()->GetVoterType() == type) {
                return v->Name();
            }
        }
        ADD_FAILURE() << "no voter of type " << int(type.id);
        return "";
    };
    // The three voters are chosen before the first tap, so that repeated taps go to the same gray
    // voter and the same troll.
    const std::string yellow = first(Game::VoterType::YELLOW);
    const std::string gray = first(Game::VoterType::GRAY);
    const std::string troll = first(Game::VoterType::TROLL);
    Play({"a yellow voter", [&] { return TapOn(yellow); }, {yellow}, "Converted"});
    Play({"a gray voter", [&] { return TapOn(gray); }, {gray}, "Engaged"});
    Play({"the gray voter again", [&] { return TapOn(gray); }, {gray}, "Converted"});
    // The number of taps depends on the type: a yellow voter converts on the first, a gray one on
    // the second, and a troll on the fifth, after four that only engage it. The position is looked
    // up anew for each tap.
    for (int i = 0; i < 4; ++i) {
        Play({"a troll", [&] { return TapOn(troll); }, {troll}, "Engaged"});
    }
    Play({"the troll's last tap", [&] { return TapOn(troll); }, {troll}, "Converted"});
    // Pausing is answered with this game's own clip, unlike in the porridge game, while resuming
    // sounds the same in both.
    Play({"the pause button", [&] { return TapOn("PauseButton"); }, {"PauseButton"}, "Engaged"});
    Play({"the resume button", [&] { return TapOn("ResumeButton"); }, {"ResumeButton"}, "Click"});
    Play({"the mute button", [&] { return TapOn("MuteButton"); }, {"MuteButton"}, ""});
    Play({"the mute button again", [&] { return TapOn("MuteButton"); }, {"MuteButton"}, "Click"});
}

} // namespace
