/*
 * Gives each test a private temporary data folder and a scene whose component reads its variables
 * from there. A test normally writes the XML with WriteFile, then calls StartVariables, then asks
 * the variables pointer for values. That order matters because the text is read while the scene
 * starts. The folder setting is global to the process, so it is saved before the test and put back
 * afterwards.
 */
#pragma once

#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/GameVariables/GameVariableOverrideResolver.h"
#include "Common.Components/GameVariables/GameVariables.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"
#include "Engine/Core/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

// A read-only data folder of the test's own, and a scene object "GameVariables" holding a GameVariables
// that reads "GameVariables.xml" from it and a GameVariablesQuery answering from that.
class GameVariablesFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        unsetenv("LUGAW_DATA_DIR"); // the folder set here must be the one read
        previousFolder = Engine::DataFolders::ReadOnly();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running at once apart. A parameterised test's name
        // contains a slash, as in "Test/NamedSet", so the path can gain two levels and needs
        // create_directories.
        folder = std::filesystem::temp_directory_path() /
                 ("lugaw-variables-" + std::to_string(getpid()) + "-" + test->name());
        std::filesystem::create_directories(folder);
        Engine::DataFolders::SetReadOnly(folder);
    }

    void TearDown() override {
        // The scene goes first, while the folder it reads from is still set and present.
        HeadlessFixture::TearDown();
        Engine::DataFolders::SetReadOnly(previousFolder);
        // With an error code, a failed deletion does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void WriteFile(const std::string& text, const std::string& name = "GameVariables.xml") {
        // The temporary stream closes at the end of this statement, so the text is on disk on
        // return. Binary mode keeps the bytes exact, and an earlier file is replaced.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    std::string FilePath() const { return folder.string() + "/GameVariables.xml"; }

    // Starts the scene; extra adds further objects to it.
    void StartVariables(Common::GameVariableOverrideResolver* resolver = nullptr,
                        const std::function<void(Engine::Scene&)>& extra = {},
                        const std::function<void(Common::GameVariables&)>& configure = {}) {
        StartScene([&](Engine::Scene& scene) {
            Engine::SceneObject& object = scene.CreateObject("GameVariables");
            auto& created = object.AddComponent<Common::GameVariables>();
            created.gameVarXmlPath = "GameVariables.xml";
            created.overrideResolver = resolver;
            // Runs after the defaults above, so a test can replace the path, the resolver or the
            // source before the component is created.
            if (configure) {
                configure(created);
            }
            object.AddComponent<Common::GameVariablesQuery>().gameVariables = &created;
            if (extra) {
                extra(scene);
            }
        });
        variables = Engine::FindActiveObject("GameVariables")->GetComponent<Common::GameVariables>();
    }

    Common::GameVariables* variables = nullptr;
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
};
