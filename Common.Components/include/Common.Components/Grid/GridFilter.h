#pragma once

namespace Common {

class GridRow;

// Decides which rows of a grid container are shown.
class GridFilter {
public:
    virtual ~GridFilter() = default;
    virtual bool Passed(const GridRow& row) const = 0;
};

} // namespace Common
