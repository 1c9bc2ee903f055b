// Coverage-guided fuzzing of the game-variables text: any text is read or refused with a logged
// problem, never a crash, and every lookup gives a value or raises one of the documented errors (a
// text that could not be read raises its own error again at a lookup).

#include "Common.Components/GameVariables/GameVariables.h"
#include "Common.Components/GameVariables/SettableOverrideResolver.h"
#include "CommonCore/ArgumentError.h"
#include "CommonCore/InvalidDataError.h"
#include "Engine/Core/SceneObject.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Common::SettableOverrideResolver resolver;
    // The first byte picks whether an override is asked for from outside.
    if (size > 0 && data[0] % 2 == 0) {
        resolver.SetOverrideId("Kiosk");
    }
    Common::GameVariables* variables = nullptr;
    Fuzz::SceneRunner::Instance().Run(
        [&](Engine::Scene& scene) {
            variables = &scene.CreateObject("Variables").AddComponent<Common::GameVariables>();
            variables->useStreamingSource = false;
            variables->gameVarXmlPath = "GameVariables.xml";
            variables->nonStreamingSource = Engine::TextAsset{"fuzz", text};
            variables->overrideResolver = &resolver;
        },
        [&] {
            for (const char* key : {"a", "b", "ShowWebsiteButton", "GameTime", ""}) {
                try {
                    const std::string& value = variables->Get(key);
                    Fuzz::Check(variables->DefaultVariables().Contains(key));
                    (void)value;
                    (void)variables->GetBool(key);
                    try {
                        (void)variables->GetInt(key);
                    } catch (const Common::InvalidDataError&) {
                    }
                    try {
                        (void)variables->GetFloat(key);
                    } catch (const Common::InvalidDataError&) {
                    }
                } catch (const Common::ArgumentError&) {
                    Fuzz::Check(!variables->DefaultVariables().Contains(key));
                } catch (const std::exception&) {
                    // A text that cannot be read is read again at a lookup, and raises its error again.
                    Fuzz::Check(variables->DefaultVariables().Count() == 0);
                }
            }
        });
    return 0;
}
