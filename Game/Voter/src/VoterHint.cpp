/*
 * Builds the first-play hint for the title screen: four steps, each pairing a voter's picture with
 * a line of advice. Tap counts are read from the voter types, so the text follows any change to
 * them, and the shared hint builder does the layout.
 */
#include "Game/Voter/VoterHint.h"

#include "Game/Content/VoterArt.h"
#include "Game/Shared/FirstPlayHintBuilding.h"
#include "Game/Shared/Palette.h"
#include "Game/Voter/VoterType.h"

#include <string>

namespace Game {

namespace {

std::string Taps(const VoterType& type) {
    const int count = type.requiredEngageCount;
    // A count of 1 reads "1 tap" and 3 reads "3 taps".
    return std::to_string(count) + (count == 1 ? " tap" : " taps");
}

} // namespace

void BuildVoterHint(Engine::Scene& scene, Engine::SceneObject& titleScreen) {
    const auto& art = Content::GetVoterArt();
    // The first pose of a look and type; types are indexed by their id.
    auto voter = [&art](size_t look, const VoterType& type) {
        // The look passed in must be a valid index into art.voters, as nothing here checks it.
        return SceneBuilding::HintPicture{art.voters[look][type.id][0], {0, 0}, {82, 100}};
    };
    const std::vector<SceneBuilding::HintStep> steps{
        {{voter(2, VoterType::YELLOW)}, "Yellow voters:\n" + Taps(VoterType::YELLOW) + " wins one over"},
        {{voter(1, VoterType::GRAY)}, "Gray voters:\n" + Taps(VoterType::GRAY)},
        {{voter(0, VoterType::TROLL)}, "Trolls: " + Taps(VoterType::TROLL) + ",\nkeep tapping!"},
        {{voter(1, VoterType::PINK)}, "Pink voters are won:\nfind the others!"},
    };
    SceneBuilding::BuildFirstPlayHint(scene, titleScreen, "Voter", "How to play", steps,
                                      {art.white, art.panel, Palette::VOTER_INK,
                                       Palette::WithAlpha(Palette::AUBERGINE, 0.55f), Palette::PINK, false});
}

} // namespace Game
