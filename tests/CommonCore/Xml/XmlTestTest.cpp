/*
 * Calls OnCreate directly, with and without a sample text, and judges the outcome by the captured
 * log alone.
 */
#include "CommonCore/Xml/XmlTest.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlTest, PrintsTheWholeSampleTree) {
    Common::Xml::XmlTest test;
    test.sampleXml = R"(<?xml version="1.0"?><Config><Entry key="a"/></Config>)";
    LogCapture log;
    test.OnCreate();
    EXPECT_EQ(log.Messages(Engine::LogType::Information),
              (std::vector<std::string>{"/ ?xml [version: 1.0] ", "/ Config ", "// Entry [key: a] "}));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST(XmlTest, MissingSampleLogsItsNameAndPrintsNothing) {
    Common::Xml::XmlTest test;
    LogCapture log;
    test.OnCreate();
    EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{"sampleXml"}));
    // One entry in total means that no tree output follows the error.
    EXPECT_EQ(log.Entries().size(), 1u);
}

} // namespace
