/*
 * Keeps a list of grid rows stacked in a UI rectangle, with sorting, filtering, striped colors and
 * a height that fits the shown rows. allRows holds the rows that were added, and visibleList the
 * shown ones in display order. Both hold weak handles, so a row can vanish at any time and must be
 * checked before use. Rows requested by id come from the pool and go back to it through Recycle.
 * Sort and ApplyFilter change visibleList and then call RefreshDisplay to bring the scene into
 * line with it.
 */
#include "Common.Components/Grid/GridContainer.h"

#include "Common.Components/PrefabManager.h"
#include "CommonCore/ArgumentError.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Swarm/SwarmItem.h"

#include <algorithm>

namespace Common {

void GridContainer::OnCreated() {
    Assertion::NotNull(gridRowPool, this);
    Assertion::NotEmpty(gridRowPrefabName, this);
    selfRect = GetComponent<Engine::UiRect>();
    Assertion::NotNull(selfRect, this);
    ResizeContainer();
}

GridRow* GridContainer::AddRow(std::string rowId) {
    PrefabManager* pool = gridRowPool.Get();
    if (!pool) {
        return nullptr; // reported at creation
    }
    Engine::SceneObject* object = pool->Request(gridRowPrefabName);
    if (!object) {
        return nullptr;
    }
    GridRow* row = object->GetComponent<GridRow>();
    // The pool may hand out an object without a GridRow, if the prefab name is set wrongly.
    if (!Assertion::NotNull(row, this)) {
        // Not a row: back to the pool rather than left standing.
        if (SwarmItem* item = object->GetComponent<SwarmItem>()) {
            item->Kill();
        }
        return nullptr;
    }
    row->Init(std::move(rowId));
    AddRow(*row);
    return row;
}

void GridContainer::AddRow(GridRow& gridRow) {
    allRows.emplace_back(gridRow);
    visibleList.emplace_back(gridRow);
    // Taken after the row was appended, so the size is its one-based number: the first row gets 1
    // and the odd color.
    Color(gridRow, visibleList.size());
    ResizeContainer();
    if (Engine::UiRect* rect = selfRect.Get()) {
        Engine::Transform& t = gridRow.GetTransform();
        t.SetParent(&rect->GetTransform(), false);
        // Sets the scale to 1 whatever the row had before it was attached.
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// The index counts shown rows only, from 0. A row destroyed since it was listed throws just like
// an index out of range.
GridRow& GridContainer::GetRowAt(int32_t index) const {
    GridRow* row = index >= 0 && index < RowCount() ? visibleList[static_cast<size_t>(index)].Get() : nullptr;
    if (!row) {
        throw ArgumentError("Row index " + std::to_string(index) + " is outside the " +
                            std::to_string(RowCount()) + " shown rows of the grid.");
    }
    return *row;
}

// Searches allRows, so rows hidden by a filter are found too. With duplicate ids the first one
// added is returned.
Option<GridRow*> GridContainer::GetRow(std::string_view rowId) const {
    for (const Engine::Weak<GridRow>& handle : allRows) {
        if (GridRow* row = handle.Get(); row && row->RowId() == rowId) {
            return Option<GridRow*>::Some(row);
        }
    }
    return Option<GridRow*>::NONE;
}

void GridContainer::RemoveRow(std::string_view rowId) {
    GetRow(rowId).Match(RemoveRowMatcher{this});
}

void GridContainer::RemoveRow(GridRow& gridRow) {
    // Both lists drop the row before it is recycled, so the resize at the end no longer counts its
    // height.
    const Engine::Weak<GridRow> handle(gridRow);
    std::erase(allRows, handle);
    std::erase(visibleList, handle);
    Recycle(gridRow);
    ResizeContainer();
}

void GridContainer::Sort(Comparison comparison) {
    sortComparison = std::move(comparison);
    // Rows destroyed behind the container's back have no place to sort into.
    std::erase_if(visibleList, [](const Engine::Weak<GridRow>& row) { return !row; });
    // The comparison must be a strict weak ordering, as std::sort requires: equal rows must give
    // false. An empty comparison keeps the current order and only refreshes the display.
    if (sortComparison) {
        std::sort(visibleList.begin(), visibleList.end(),
                  [this](const Engine::Weak<GridRow>& a, const Engine::Weak<GridRow>& b) {
                      return sortComparison(*a, *b);
                  });
    }
    RefreshDisplay();
}

void GridContainer::ApplyFilter(const GridFilter& gridFilter) {
    // Stores the address of the caller's filter, not a copy.
    filter = &gridFilter;
    // Rebuilt from allRows, so rows that an earlier filter hid can come back. The result is in
    // order of adding.
    visibleList.clear();
    for (const Engine::Weak<GridRow>& handle : allRows) {
        GridRow* row = handle.Get();
        if (!row) {
            continue;
        }
        const bool passed = gridFilter.Passed(*row);
        row->Owner().SetActive(passed);
        if (passed) {
            visibleList.push_back(handle);
        }
    }
    RefreshDisplay();
}

void GridContainer::ForceUpdateHeight(float totalHeight) {
    if (Engine::UiRect* rect = selfRect.Get()) {
        rect->SetHeight(totalHeight);
    }
}

void GridContainer::Clear() {
    // Taken out first: a recycle must not change the list being walked.
    std::vector<Engine::Weak<GridRow>> rows;
    rows.swap(allRows);
    visibleList.clear();
    for (const Engine::Weak<GridRow>& handle : rows) {
        if (GridRow* row = handle.Get()) {
            Recycle(*row);
        }
    }
    rows.clear();
    allRows.swap(rows); // keeps the list's room for the next rows
}

void GridContainer::RefreshDisplay() {
    // The sibling index counts from 0 and the color number from 1, so position 0 is row 1 and gets
    // the odd color.
    for (size_t i = 0; i < visibleList.size(); ++i) {
        if (GridRow* row = visibleList[i].Get()) {
            row->GetTransform().SetSiblingIndex(i);
            Color(*row, i + 1);
        }
    }
    ResizeContainer();
}

void GridContainer::ResizeContainer() {
    // Sums the shown rows only: heights of 20, 20 and 30 give 70, and no rows give 0.
    float height = 0.0f;
    for (const Engine::Weak<GridRow>& handle : visibleList) {
        if (const GridRow* row = handle.Get()) {
            height += row->Height();
        }
    }
    ForceUpdateHeight(height);
}

void GridContainer::Recycle(GridRow& row) {
    if (SwarmItem* item = row.Swarm()) {
        item->Kill();
    } else {
        // Not pooled (logged): at least it no longer shows among the rows.
        row.Owner().SetActive(false);
    }
}

void GridContainer::Color(GridRow& row, size_t rowNumber) const {
    row.SetBackgroundColor(rowNumber % 2 == 1 ? oddRowColor : evenRowColor);
}

} // namespace Common
