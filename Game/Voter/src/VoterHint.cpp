#include "Game/Voter/VoterHint.h"

#include "Game/Content/UiSounds.h"
#include "Game/Content/VoterArt.h"
#include "Game/Shared/FirstPlayHintBuilding.h"
#include "Game/Voter/VoterType.h"

#include <string>

namespace Game {

namespace {

std::string Taps(const VoterType& type) {
    const int count = type.requiredEngageCount;
    return std::to_string(count) + (count == 1 ? " tap" : " taps");
}

} // namespace

void BuildVoterHint(Engine::Scene& scene, Engine::SceneObject& titleScreen) {
    const auto& art = Content::GetVoterArt();
    // The first pose of a look and type; types are indexed by their id.
    auto voter = [&art](size_t look, const VoterType& type) {
        return SceneBuilding::HintPicture{art.voters[look][type.id][0], {0, 0}, {82, 100}};
    };
    const std::vector<SceneBuilding::HintStep> steps{
        {{voter(2, VoterType::YELLOW)}, "Yellow voters:\n" + Taps(VoterType::YELLOW) + " wins one over"},
        {{voter(1, VoterType::GRAY)}, "Gray voters:\n" + Taps(VoterType::GRAY)},
        {{voter(0, VoterType::TROLL)}, "Trolls: " + Taps(VoterType::TROLL) + ",\nkeep tapping!"},
        {{voter(1, VoterType::PINK)}, "Pink voters are won:\nfind the others!"},
    };
    SceneBuilding::BuildFirstPlayHint(scene, titleScreen, "Voter", "How to play", steps,
                                      {art.white,
                                       art.panel,
                                       {0.23f, 0.16f, 0.2f, 1},
                                       {0.16f, 0.08f, 0.14f, 0.55f},
                                       {0.95f, 0.48f, 0.69f, 1},
                                       Content::GetUiSounds().click,
                                       false});
}

} // namespace Game
