/*
 * Declares the component that keeps the score of a play, with listeners for the reset and for a
 * correct serving and a label to show it on.
 */
#pragma once

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "CommonCore/Query.h"
#include "Engine/Core/Object.h"
#include "Engine/Ui/UiText.h"

namespace Game {

// Counts the customers served exactly what they ordered.
class ScoreHandler : public Common::Signal::SignalHandlerComponent {
public:
    Engine::Weak<Engine::UiText> scoreLabel;

    void UpdateDisplay();
    int Score() const { return score; }

protected:
    void OnCreated() override;

private:
    void OnResetGame(const Common::Signal::ISignalParameters* parameters);
    void OnCustomerCorrectlyServed(const Common::Signal::ISignalParameters* parameters);
    // Takes an ignored AnyObject so that its signature fits a provider of LugawQueries::GET_SCORE.
    int GetScore(const Common::AnyObject&) { return score; }

    int score = 0;
};

} // namespace Game
