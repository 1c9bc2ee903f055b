#pragma once

#include <cstdint>
#include <limits>

namespace Common::Detail {

// The dispatches in progress over one ordered listener list, kept right while listeners leave it.
// Removal moves every later entry down one place, so a walk by index that is not told would call the
// entry that moved into the freed slot late or never. Each dispatch keeps a cursor on its own stack;
// the cursors of one list form a chain, innermost first, since a listener may dispatch again.
// Nothing is allocated.
//
// A dispatch goes: outer = Innermost(); Walk walk(outer, end); Enter(walk); ...; Leave(outer). The
// outer walk is handed back to Leave from the caller's own copy rather than read again from the walk,
// so that one dispatch after another waits on no value stored by the one before.
class DispatchCursors {
public:
    static constexpr int32_t UNBOUNDED = std::numeric_limits<int32_t>::max();

    // The cursor of one dispatch: for (i = 0; i < End() and the list's count; i = Next()) { Pass(i);
    // call entry i; }
    class Walk {
    public:
        // Bounded by end: entries added later are not visited. Without end, the walk follows the
        // list's live count, and entries added during it are visited too.
        explicit Walk(Walk* newOuter, int32_t newEnd = UNBOUNDED) : end(newEnd), outer(newOuter) {}
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        // The index of the next entry to call.
        int32_t Next() const { return next; }
        // The walk's end: entries from it on are not called (UNBOUNDED for a walk made without one).
        int32_t End() const { return end; }
        // Takes the entry at index, Next(): a removal of it while it runs counts as behind the walk.
        void Pass(int32_t index) { next = index + 1; }

        // A number of the owner's choosing for this dispatch; 0 until it is given one.
        uint64_t number = 0;

    private:
        friend class DispatchCursors;
        int32_t next = 0;
        int32_t end;
        Walk* outer;
    };

    DispatchCursors() = default;
    DispatchCursors(const DispatchCursors&) = delete;
    DispatchCursors& operator=(const DispatchCursors&) = delete;

    // The innermost dispatch under way, nullptr when none is.
    Walk* Innermost() const { return innermost; }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// The chain holds the walk only until the matching Leave. GCC cannot see that at -O2.
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    // walk was made with the current Innermost() as its outer walk.
    void Enter(Walk& walk) {
        innermost = &walk;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    // Ends the innermost walk; outer is what Innermost() was before its Enter.
    void Leave(Walk* outer) {
        innermost = outer;
    }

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
