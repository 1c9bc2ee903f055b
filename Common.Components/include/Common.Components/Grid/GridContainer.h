#pragma once

#include "Common.Components/Grid/GridFilter.h"
#include "Common.Components/Grid/GridRow.h"
#include "CommonCore/Option.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Ui/UiRect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

class PrefabManager;

// A vertical list of pooled rows on a UI rect, keyed by string ids. Rows are striped with two
// alternating colours by their place among the shown rows (the first is odd), the rect is as tall as the
// shown rows together, and the shown rows can be sorted and filtered. Give the container's object a
// vertical layout to show the rows in their order.
class GridContainer : public Engine::Component {
public:
    // True when a goes before b.
    using Comparison = std::function<bool(const GridRow& a, const GridRow& b)>;

    // Removes the matched row from its container.
    struct RemoveRowMatcher {
        GridContainer* gridContainer;
        void OnSome(GridRow* const& gridRow) const {
            if (gridContainer && gridRow) {
                gridContainer->RemoveRow(*gridRow);
            }
        }
        void OnNone() const {}
    };

    // Configuration, set by the scene builder.
    Engine::Weak<PrefabManager> gridRowPool;
    std::string gridRowPrefabName;
    Engine::Color oddRowColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color evenRowColor{1.0f, 1.0f, 1.0f, 1.0f};

    // A new row from the pool with that id, appended to the shown rows; nullptr when the pool gives no
    // row (its cap reached) or the row has no GridRow (logged).
    GridRow* AddRow(std::string rowId);
    // Appends the row to the shown rows at the end, whatever the current sort and filter.
    void AddRow(GridRow& gridRow);

    int32_t RowCount() const { return static_cast<int32_t>(visibleList.size()); }
    // The shown row at that place; throws ArgumentError outside 0 .. RowCount() - 1.
    GridRow& GetRowAt(int32_t index) const;
    // The first row added with that id, shown or not.
    Option<GridRow*> GetRow(std::string_view rowId) const;

    // Ignored when no row has the id.
    void RemoveRow(std::string_view rowId);
    // Takes the row out and returns it to its pool; the other rows keep their stripes.
    void RemoveRow(GridRow& gridRow);

    // Sorts the shown rows (rows that compare equal in no fixed order), then restripes them.
    void Sort(Comparison comparison);
    // Shows, in the order they were added, the rows that pass and hides the others, then restripes
    // them. Undoes an earlier sort. The filter is the caller's and must outlive the call only.
    void ApplyFilter(const GridFilter& gridFilter);
    // Sets the rect's height directly.
    void ForceUpdateHeight(float totalHeight);
    // Returns every row to its pool. The rect keeps its height until the next change.
    void Clear();

    const GridFilter* LastFilter() const { return filter; }

protected:
    void OnCreated() override;

private:
    void RefreshDisplay();
    void ResizeContainer();
    void Recycle(GridRow& row);
    void Color(GridRow& row, size_t rowNumber) const;

    Engine::Weak<Engine::UiRect> selfRect;
    std::vector<Engine::Weak<GridRow>> allRows;
    std::vector<Engine::Weak<GridRow>> visibleList;
    Comparison sortComparison;
    // Kept to say which filter was applied last; never called again.
    const GridFilter* filter = nullptr;
};

} // namespace Common
