/*
 * Runs the component that prints an XML sample inside a headless scene and reads the result from
 * the log. The log capture has to exist before the scene starts, since the printing happens while
 * it does.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/Xml/XmlTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using XmlTestComponent = HeadlessFixture;

TEST_F(XmlTestComponent, ASceneHoldsItAndItPrintsTheWholeSampleTreeAtCreation) {
    LogCapture log;
    StartScene([](Engine::Scene& scene) {
        auto& test = scene.CreateObject("XmlTest").AddComponent<Common::Xml::XmlTest>();
        // Set after AddComponent has returned and still printed, so the component reads it later
        // in the scene's start.
        test.sampleXml =
            Engine::TextAsset{"Sample", R"(<?xml version="1.0"?><Config><Entry key="a"/></Config>)"};
    });
    // The number of slashes is the depth: Entry, inside Config, gets two.
    EXPECT_EQ(log.Messages(Engine::LogType::Information),
              (std::vector<std::string>{"/ ?xml [version: 1.0] ", "/ Config ", "// Entry [key: a] "}));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(XmlTestComponent, AMissingSampleLogsItsNameAndPrintsNothing) {
    LogCapture log;
    StartScene(
        [](Engine::Scene& scene) { scene.CreateObject("XmlTest").AddComponent<Common::Xml::XmlTest>(); });
    EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{"sampleXml"}));
    EXPECT_TRUE(log.Messages(Engine::LogType::Information).empty());
}

} // namespace
