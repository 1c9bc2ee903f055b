#pragma once

#include <cstdint>
#include <limits>

namespace Common::Detail {

// The dispatches in progress over one ordered listener list, kept right while listeners leave it.
// Removal moves every later entry down one place, so a walk by index that is not told would call the
// entry that moved into the freed slot late or never. Each dispatch keeps a cursor on its own stack;
// the cursors of one list form a chain, innermost first, since a listener may dispatch again.
// Nothing is allocated.
class DispatchCursors {
public:
    static constexpr int32_t UNBOUNDED = std::numeric_limits<int32_t>::max();

    // The walk of one dispatch: calls the entry at Next() while there is one below its end.
    class Walk {
    public:
        // Bounded by end: entries added later are not visited. Without end, the walk follows the
        // list's live count, and entries added during it are visited too.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// The chain holds this walk only while it lives: the destructor unlinks it. GCC cannot see that at -O2.
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit Walk(DispatchCursors& newCursors, int32_t newEnd = UNBOUNDED)
            : cursors(newCursors), end(newEnd), outer(newCursors.innermost) {
            newCursors.innermost = this;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        ~Walk() {
            cursors.innermost = outer;
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        // The index of the next entry to call, or -1 when the walk is over (count: the list's
        // live count). Takes the entry, so that a removal of it while it runs counts as behind.
        int32_t Take(int32_t count) {
            if (next >= count || next >= end) {
                return -1;
            }
            return next++;
        }

    private:
        friend class DispatchCursors;
        DispatchCursors& cursors;
        int32_t next = 0;
        int32_t end;
        Walk* outer;
    };

    DispatchCursors() = default;
    DispatchCursors(const DispatchCursors&) = delete;
    DispatchCursors& operator=(const DispatchCursors&) = delete;

    // The entry at index has left the list.
    void Removed(int32_t index) {
        for (Walk* walk = innermost; walk != nullptr; walk = walk->outer) {
            if (index < walk->next) {
                --walk->next;
            }
            if (walk->end != UNBOUNDED && index < walk->end) {
                --walk->end;
            }
        }
    }

    // Every entry has left the list.
    void Cleared() {
        for (Walk* walk = innermost; walk != nullptr; walk = walk->outer) {
            walk->next = 0;
            if (walk->end != UNBOUNDED) {
                walk->end = 0;
            }
        }
    }

private:
    Walk* innermost = nullptr;
};

} // namespace Common::Detail
