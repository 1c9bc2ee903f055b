#pragma once

#include "Common.Components/GameVariables/GameVariables.h"
#include "CommonCore/Query.h"
#include "CommonCore/Registrations.h"
#include "CommonCore/StaticFieldsInvoker.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <cstdint>
#include <string>

namespace Common {

// The channel class of the game-variable lookups, and the component that answers them from its
// GameVariables. Any component can read a variable through the static lookups without a reference to
// the holder. One answering component per running program; its providers end with it.
class GameVariablesQuery : public Engine::Component {
public:
    static inline Query<std::string, std::string> GET_STRING_GAME_VARIABLE;
    static inline Query<std::string, int32_t> GET_INT_GAME_VARIABLE;
    static inline Query<std::string, float> GET_FLOAT_GAME_VARIABLE;
    static inline Query<std::string, bool> GET_BOOL_GAME_VARIABLE;

    static inline StaticFieldsInvoker CLEAR_PROVIDERS{"ClearProvider", GET_STRING_GAME_VARIABLE,
                                                      GET_INT_GAME_VARIABLE, GET_FLOAT_GAME_VARIABLE,
                                                      GET_BOOL_GAME_VARIABLE};

    // Start-up operation, registered as an engine start-up hook: runs before the first scene loads.
    static void OnDomainReload();

    // Each executes its query; without a provider it fails with "Provider was not specified yet".
    static std::string Get(const std::string& key);
    static int32_t GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static bool GetBool(const std::string& key);

    // Configuration.
    Engine::Weak<GameVariables> gameVariables;

protected:
    void OnCreated() override;
    void OnDestroying() override;

private:
    // Throws CantBeNullException ("gameVariables can't be null") once the holder is gone.
    GameVariables& Variables() const;

    std::string AnswerString(const std::string& key);
    int32_t AnswerInt(const std::string& key);
    float AnswerFloat(const std::string& key);
    bool AnswerBool(const std::string& key);

    Registrations registrations;
};

} // namespace Common
