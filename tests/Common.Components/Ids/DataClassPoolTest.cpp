/*
 * Checks how a DataClassPool finds records by id. Start puts three records straight into dataList
 * while the scene is built; later ones go through Add, and Find has to see both kinds. Two of the
 * first records share the id "a", which decides what a lookup and a removal do with duplicates.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/DataClassPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

class Named : public Common::Identifiable {
public:
    explicit Named(std::string newId) : id(std::move(newId)) {}
    const std::string& Id() const override { return id; }
    void SetId(std::string value) override { id = std::move(value); }

private:
    std::string id;
};

class NamedPool : public Common::DataClassPool<Named> {};

class DataClassPoolTest : public HeadlessFixture {
protected:
    // A pool with records "a", " b " and "a" as the editor would set them.
    void Start() {
        StartScene([&](Engine::Scene& scene) {
            pool = &scene.CreateObject("Pool").AddComponent<NamedPool>();
            for (const char* id : {"a", " b ", "a"}) {
                pool->dataList.push_back(std::make_unique<Named>(id));
            }
        });
    }
    NamedPool* pool = nullptr;
};

TEST_F(DataClassPoolTest, FindsTheLaterOfTwoRecordsAndUsesIdsAsWritten) {
    LogCapture log;
    Start();
    // Index 0 also has the id "a"; the later record at index 2 wins.
    EXPECT_EQ(pool->Find("a"), &pool->GetAt(2));
    EXPECT_TRUE(pool->Contains(" b "));
    EXPECT_FALSE(pool->Contains("b"));
    EXPECT_EQ(pool->Find("b"), nullptr);
    // Only the failed Find logs, and its message is the id itself. The failed Contains before it
    // and the duplicate "a" at the start add no error.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{"b"}));
}

// The lookup follows Add and Remove, so it never hands out a record the pool no longer holds.
TEST_F(DataClassPoolTest, AddAndRemoveKeepTheLookupInStepWithTheRecords) {
    LogCapture log;
    Start();
    Named& added = pool->Add(std::make_unique<Named>("c"));
    EXPECT_EQ(pool->Find("c"), &added);
    pool->Remove("a");
    // Four records less both with the id "a": Remove takes out every match, not just the one that
    // Find returns.
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_FALSE(pool->Contains("a"));
    EXPECT_EQ(pool->Find("a"), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{"a"}));
    EXPECT_THROW(pool->Add(nullptr), Common::CantBeNullException);
}

} // namespace
