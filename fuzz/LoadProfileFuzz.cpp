// Coverage-guided fuzzing of the load-profile text: any text is read or refused with a logged problem,
// never a crash; what was read answers lookups consistently, and loading a profile only requests
// scenes (unknown ones are reported).

#include "Common.Components/SceneLoading/LoadProfile.h"
#include "Common.Components/SceneLoading/SceneLoadingSystem.h"
#include "Common.Components/SceneLoading/SceneSet.h"
#include "Engine/Core/SceneObject.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Common::SceneLoadingSystem* loader = nullptr;
    Fuzz::SceneRunner::Instance().Run(
        [&](Engine::Scene& scene) {
            loader = &scene.CreateObject("Loader").AddComponent<Common::SceneLoadingSystem>();
            loader->configXml = Engine::TextAsset{"fuzz", text};
        },
        [&] {
            for (const char* id : {"a", "Porridge", "Voter", ""}) {
                if (const Common::LoadProfile* profile = loader->FindProfile(id)) {
                    Fuzz::Check(profile->Id() == id);
                    for (int32_t i = 0; i < profile->SetCount(); ++i) {
                        (void)loader->FindSceneSet(profile->GetSceneSetAt(i));
                    }
                    loader->Load(id);
                }
            }
        });
    return 0;
}
