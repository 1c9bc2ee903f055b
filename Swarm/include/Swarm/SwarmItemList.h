#pragma once

#include "Engine/Core/Object.h"

#include <cstdint>
#include <vector>

class SwarmItem;

// The active items of one template, in order of activation: a doubly linked list of weak item handles.
// Its nodes live in one array and freed nodes are reused, so that once the list has held its working
// number of items, appending and removing allocate nothing. Nodes are named by index; an index stays
// valid while its node is in the list, also when later appends grow the array.
class SwarmItemList {
public:
    using Node = int32_t;
    static constexpr Node END = -1;

    Node First() const { return first; }
    Node Last() const { return last; }
    Node Next(Node node) const { return nodes[static_cast<size_t>(node)].next; }
    Node Previous(Node node) const { return nodes[static_cast<size_t>(node)].previous; }
    // The item of a node, or nullptr when its scene object has been destroyed meanwhile.
    SwarmItem* ItemAt(Node node) const;
    Engine::Weak<SwarmItem> HandleAt(Node node) const { return nodes[static_cast<size_t>(node)].item; }

    int32_t Count() const { return count; }

    void AddLast(Engine::Weak<SwarmItem> item);
    // Removes the first node holding the item; false when none holds it. An item held once is found
    // without a search.
    bool Remove(const SwarmItem& item);
    void RemoveNode(Node node);
    // Drops the nodes whose items have been destroyed; returns how many went.
    int32_t RemoveDestroyed();
    void Clear();

private:
    struct Slot {
        Engine::Weak<SwarmItem> item;
        Node previous = END;
        Node next = END;
    };

    std::vector<Slot> nodes;
    Node first = END;
    Node last = END;
    Node freeNodes = END; // chained through Slot::next
    int32_t count = 0;
};
