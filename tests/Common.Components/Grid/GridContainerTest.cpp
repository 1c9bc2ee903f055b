/*
 * Drives a GridContainer in a headless scene and checks which rows it shows, their stripe colours,
 * their places on the screen and the height it gives its own rect. SetUp builds a pool and a board
 * under a 540 x 960 canvas; each test then changes the rows by id and reads the result back
 * through the helpers. Row heights come from a counter in the row template, so they follow the
 * order in which row objects are made, not the ids. A pooled row that is used again keeps its
 * first height.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/Grid/GridContainer.h"
#include "Common.Components/Grid/GridFilter.h"
#include "Common.Components/Grid/GridRow.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "CommonCore/ArgumentError.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiLayoutElement.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiVerticalLayout.h"
#include "Swarm/SwarmItem.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Common::GridContainer;
using Common::GridRow;
using ::testing::ElementsAre;

constexpr Engine::Color ODD{1, 0, 0, 1};
constexpr Engine::Color EVEN{0, 0, 1, 1};

// Passes the rows whose ids are listed.
class IdFilter : public Common::GridFilter {
public:
    // An empty list passes no row, which is how a test hides everything.
    explicit IdFilter(std::vector<std::string> ids) : passing(std::move(ids)) {}
    bool Passed(const GridRow& row) const override {
        return std::find(passing.begin(), passing.end(), row.RowId()) != passing.end();
    }

private:
    std::vector<std::string> passing;
};

// A canvas holding a grid container whose rows come from a pool. The n-th row object made is
// 10 * n high, so sums tell which rows were counted.
class GridContainerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The scene is built inside this callback so that fields are set before the creation step
        // of the components. The container checks its pool, prefab name and rect in that step.
        StartScene([this](Engine::Scene& scene) {
            Engine::SceneObject& pools = scene.CreateObject("Pools");
            auto& items = pools.AddComponent<Common::SelfManagingSwarmItemManager>();
            PrefabItem rows;
            rows.prefab = &rowTemplate;
            PrefabItem plain;
            plain.prefab = &plainTemplate;
            // Both templates share one manager and are told apart by name. Only the test of set-up
            // faults asks for "Plain".
            items.itemPrefabs = {rows, plain};
            pool = &pools.AddComponent<Common::PrefabManager>();
            pool->itemManager = items;

            Engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Engine::UiCanvas>();
            canvas.AddComponent<Engine::UiRect>().size = {540, 960};
            Engine::SceneObject& board = scene.CreateObject("Board");
            board.GetTransform().SetParent(&canvas.GetTransform(), false);
            rect = &board.AddComponent<Engine::UiRect>();
            rect->anchorMin = {0, 1}; // stretched across the top of the canvas
            rect->anchorMax = {1, 1};
            // With the pivot on the top edge, a change of height moves only the bottom edge, so
            // the first row's top stays at 960.
            rect->pivot = {0.5f, 1};
            // The anchors span the canvas, so a width of 0 adds nothing to its 540. The height of
            // 500 is a value the container has to replace.
            rect->size = {0, 500};
            board.AddComponent<Engine::UiVerticalLayout>();
            grid = &board.AddComponent<GridContainer>();
            grid->gridRowPool = pool;
            // Has to equal the name of rowTemplate, since the pool looks the prefab up by it.
            grid->gridRowPrefabName = "Row";
            grid->oddRowColor = ODD;
            grid->evenRowColor = EVEN;
        });
    }

    void AddRows(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            // A fatal assertion leaves only this helper, not the test that called it, so later
            // checks still run.
            ASSERT_NE(grid->AddRow(id), nullptr) << id;
        }
    }

    std::vector<std::string> ShownIds() const {
        std::vector<std::string> ids;
        // RowCount and GetRowAt cover shown rows only, so a row hidden by a filter is absent here
        // and from Stripes.
        for (int32_t i = 0; i < grid->RowCount(); ++i) {
            ids.push_back(grid->GetRowAt(i).RowId());
        }
        return ids;
    }
    // Stripe of each shown row: 'o' for the odd colour, 'e' for the even one.
    std::string Stripes() const {
        std::string stripes;
        for (int32_t i = 0; i < grid->RowCount(); ++i) {
            const Engine::Color c = grid->GetRowAt(i).background->color;
            // A row with neither colour gives '?', so a row that was never striped fails the
            // string comparison instead of passing for one of the two.
            stripes += c == ODD ? 'o' : c == EVEN ? 'e' : '?';
        }
        return stripes;
    }
    float Height() const { return rect->RectSize().y; }
    GridRow& Row(const char* id) const {
        GridRow* found = nullptr;
        // Goes through GetRow rather than an index, so it also reaches rows that a filter hides.
        // The id must belong to a row the grid still holds, because a reference is returned.
        grid->GetRow(id).Match([&](GridRow* row) { found = row; });
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    float TopOf(const char* id) const {
        // Screen coordinates grow upwards, so YMax is the top edge and a row further down has a
        // smaller value.
        return Engine::UiCanvas::ScreenRect(*Row(id).GetComponent<Engine::UiRect>()).YMax();
    }

    // Raised before use, so the first row object is 10 high. Each test has its own fixture and
    // starts again from 0.
    int made = 0;
    // The lambda runs once for each object made, not each time a pooled one is handed out again,
    // so the counter also shows how many were built.
    Engine::ObjectTemplate rowTemplate{"Row", [this](Engine::SceneObject& root) {
                                           root.AddComponent<SwarmItem>();
                                           root.AddComponent<Engine::UiRect>();
                                           root.AddComponent<Engine::UiLayoutElement>().minHeight =
                                               10.0f * static_cast<float>(++made);
                                           auto& row = root.AddComponent<GridRow>();
                                           row.background = root.AddComponent<Engine::UiImage>();
                                       }};
    Engine::ObjectTemplate plainTemplate{"Plain",
                                         [](Engine::SceneObject& root) { root.AddComponent<SwarmItem>(); }};
    Common::PrefabManager* pool = nullptr;
    Engine::UiRect* rect = nullptr;
    GridContainer* grid = nullptr;
};

TEST_F(GridContainerTest, RowsAreStripedStackedAndSizeTheRect) {
    // The 500 from SetUp is already gone: a container without rows sizes itself to 0.
    EXPECT_EQ(Height(), 0.0f);
    AddRows({"a", "b", "c"});
    EXPECT_THAT(ShownIds(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(Stripes(), "oeo");
    EXPECT_EQ(Height(), 10.0f + 20.0f + 30.0f);
    // Stacked from the container's top edge down, in order, each as tall as its layout element.
    EXPECT_EQ(TopOf("a"), 960.0f);
    // Row "a" is 10 high, so "b" starts at 960 - 10 = 950, and "c" another 20 lower at 930.
    EXPECT_EQ(TopOf("b"), 950.0f);
    EXPECT_EQ(TopOf("c"), 930.0f);
    EXPECT_EQ(Engine::UiCanvas::ScreenRect(*Row("c").GetComponent<Engine::UiRect>()).width, 540.0f);
}

TEST_F(GridContainerTest, RemovingARowKeepsTheOtherStripesUntilTheNextSort) {
    AddRows({"a", "b", "c"});
    grid->RemoveRow("b");
    EXPECT_THAT(ShownIds(), ElementsAre("a", "c"));
    // From "oeo" the middle stripe is taken out and the other two keep their colours, so two odd
    // rows now touch.
    EXPECT_EQ(Stripes(), "oo");
    EXPECT_EQ(Height(), 40.0f);
    EXPECT_EQ(TopOf("c"), 950.0f); // closed up under the first row

    LogCapture log;
    // An unknown id is ignored: no row, height or log entry changes.
    grid->RemoveRow("missing");
    EXPECT_THAT(ShownIds(), ElementsAre("a", "c"));
    EXPECT_EQ(Height(), 40.0f);
    EXPECT_TRUE(log.Entries().empty());

    // The comparison is true when x belongs before y, so this sorts the ids in descending order.
    // Sorting also deals the stripes afresh by position.
    grid->Sort([](const GridRow& x, const GridRow& y) { return x.RowId() > y.RowId(); });
    EXPECT_THAT(ShownIds(), ElementsAre("c", "a"));
    EXPECT_EQ(Stripes(), "oe");
    EXPECT_EQ(TopOf("c"), 960.0f);
    // "c" is 30 high and now on top, which puts "a" at 960 - 30 = 930.
    EXPECT_EQ(TopOf("a"), 930.0f);
}

TEST_F(GridContainerTest, AFilterShowsPassingRowsInInsertionOrderAndGetRowStillFindsHiddenOnes) {
    AddRows({"a", "b", "c"});
    // Sorting first makes the shown order differ from the insertion order; otherwise the checks
    // after the filters could not tell the two apart.
    grid->Sort([](const GridRow& x, const GridRow& y) { return x.RowId() > y.RowId(); });
    EXPECT_THAT(ShownIds(), ElementsAre("c", "b", "a"));

    grid->ApplyFilter(IdFilter({}));
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_EQ(Height(), 0.0f);
    // Hidden rows are switched off but still held by the container, which is why GetRow can find
    // this one.
    EXPECT_FALSE(Row("b").Owner().ActiveSelf());
    EXPECT_THROW(grid->GetRowAt(0), Common::ArgumentError);

    grid->ApplyFilter(IdFilter({"a", "b", "c"}));
    EXPECT_THAT(ShownIds(), ElementsAre("a", "b", "c")); // the sort is undone
    EXPECT_EQ(Stripes(), "oeo");

    grid->ApplyFilter(IdFilter({"a", "c"}));
    EXPECT_THAT(ShownIds(), ElementsAre("a", "c"));
    // Stripes are dealt over shown rows only: "c" was third and odd, and is now second and even.
    EXPECT_EQ(Stripes(), "oe");
    EXPECT_EQ(Height(), 40.0f);
    EXPECT_EQ(TopOf("c"), 950.0f); // the hidden row takes no room
    EXPECT_TRUE(grid->GetRow("b").IsSome());
    // The index is checked against the two shown rows, not the three that are held.
    EXPECT_THROW(grid->GetRowAt(2), Common::ArgumentError);

    // A new row joins at the end whatever the filter; removing a hidden row takes it out for good.
    AddRows({"d"});
    // "d" is the fourth object made, so it is 40 high, and as the third shown row it gets the odd
    // colour.
    EXPECT_THAT(ShownIds(), ElementsAre("a", "c", "d"));
    EXPECT_EQ(Stripes(), "oeo");
    grid->RemoveRow("b");
    EXPECT_FALSE(grid->GetRow("b").IsSome());
    EXPECT_EQ(Height(), 10.0f + 30.0f + 40.0f);
}

TEST_F(GridContainerTest, ClearReturnsEveryRowToThePoolAndKeepsTheHeight) {
    AddRows({"a", "b", "c"});
    // Hides "b" and "c", so the count of 3 below proves that Clear returns hidden rows to the pool
    // as well as shown ones.
    grid->ApplyFilter(IdFilter({"a"}));
    grid->Clear();
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_FALSE(grid->GetRow("b").IsSome());
    EXPECT_EQ(Height(), 10.0f); // as it was until the next change
    EXPECT_EQ(pool->GetInactiveCount("Row"), 3);

    // The next rows are the pooled objects again, not new ones.
    const uint32_t live = Engine::Object::LiveCount();
    AddRows({"x", "y", "z"});
    // An unchanged number of live objects means that the three pooled rows served all three new
    // ids.
    EXPECT_EQ(Engine::Object::LiveCount(), live);
    EXPECT_EQ(pool->GetInactiveCount("Row"), 0);
    EXPECT_EQ(Stripes(), "oeo");
    // The old heights 10, 20 and 30 come back with the objects. Their sum is the same in whatever
    // order the pool hands them out.
    EXPECT_EQ(Height(), 60.0f);
}

TEST_F(GridContainerTest, SetUpFaultsAreLoggedAndTheContainerCarriesOn) {
    LogCapture log;
    // Made inactive so that its fields are set before its creation step, as a scene would.
    Engine::SceneObject& bare = Engine::CreateObject("Bare");
    bare.SetActive(false);
    GridContainer& broken = bare.AddComponent<GridContainer>(); // no pool, no name, no rect
    // Activation runs the creation step, which logs one assertion for each of the three things
    // that are not set.
    bare.SetActive(true);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 3);
    EXPECT_EQ(broken.AddRow("a"), nullptr);
    EXPECT_EQ(broken.RowCount(), 0);

    // A template without a GridRow: reported, and its object goes back to the pool.
    log.Clear();
    Engine::SceneObject& other = Engine::CreateObject("Other");
    other.SetActive(false);
    other.AddComponent<Engine::UiRect>();
    GridContainer& plainGrid = other.AddComponent<GridContainer>();
    plainGrid.gridRowPool = pool;
    plainGrid.gridRowPrefabName = "Plain";
    other.SetActive(true);
    // This container has a pool, a name and a rect, so its set-up logs nothing. The fault shows
    // only once a row is requested.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(plainGrid.AddRow("a"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    EXPECT_EQ(pool->GetInactiveCount("Plain"), 1);
}

} // namespace
