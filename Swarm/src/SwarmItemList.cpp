/*
 * Appends to, searches and unlinks a doubly linked list whose links are indices into one array;
 * removed nodes are chained through their next link and reused by later appends. Each item carries
 * a node count and a node index, updated here so that a removal can usually go straight to its
 * node. Every removal ends in RemoveNode, the one place that repairs the links.
 */
#include "Swarm/SwarmItemList.h"

#include "Swarm/SwarmItem.h"

SwarmItem* SwarmItemList::ItemAt(Node node) const {
    return nodes[static_cast<size_t>(node)].item.Get();
}

void SwarmItemList::AddLast(Engine::Weak<SwarmItem> item) {
    Node node;
    if (freeNodes != END) {
        node = freeNodes;
        freeNodes = nodes[static_cast<size_t>(node)].next;
    } else {
        node = static_cast<Node>(nodes.size());
        nodes.emplace_back();
    }
    // Taken only after emplace_back, which may move the whole array and would leave an earlier
    // reference dangling.
    Slot& slot = nodes[static_cast<size_t>(node)];
    slot.item = item;
    slot.previous = last;
    slot.next = END;
    if (last != END) {
        nodes[static_cast<size_t>(last)].next = node;
    } else {
        first = node;
    }
    last = node;
    ++count;
    if (SwarmItem* added = item.Get()) {
        if (added->_listCount++ == 0) {
            added->_listNode = node;
        }
    }
}

bool SwarmItemList::Remove(const SwarmItem& item) {
    // By id, so that the search reads no object table.
    const Engine::ObjectId id = item.Id();
    // The stored index is only a hint: it may belong to another list or to a node freed since, so
    // its range and the id found there are both checked before it is used.
    if (item._listCount == 1 && static_cast<size_t>(item._listNode) < nodes.size() &&
        nodes[static_cast<size_t>(item._listNode)].item.Id() == id) {
        RemoveNode(item._listNode);
        return true;
    }
    // An item listed twice (or in another list too) is looked for from the front.
    for (Node node = first; node != END; node = nodes[static_cast<size_t>(node)].next) {
        if (nodes[static_cast<size_t>(node)].item.Id() == id) {
            RemoveNode(node);
            return true;
        }
    }
    return false;
}

void SwarmItemList::RemoveNode(Node node) {
    Slot& slot = nodes[static_cast<size_t>(node)];
    if (SwarmItem* item = slot.item.Get()) {
        --item->_listCount;
    }
    if (slot.previous != END) {
        nodes[static_cast<size_t>(slot.previous)].next = slot.next;
    } else {
        first = slot.next;
    }
    if (slot.next != END) {
        nodes[static_cast<size_t>(slot.next)].previous = slot.previous;
    } else {
        last = slot.previous;
    }
    slot.item.Reset();
    slot.previous = END;
    slot.next = freeNodes;
    freeNodes = node;
    --count;
}

int32_t SwarmItemList::RemoveDestroyed() {
    int32_t removed = 0;
    for (Node node = first; node != END;) {
        // Read before RemoveNode, which turns this link into a link of the free chain.
        const Node next = nodes[static_cast<size_t>(node)].next;
        if (!nodes[static_cast<size_t>(node)].item.IsAlive()) {
            RemoveNode(node);
            ++removed;
        }
        node = next;
    }
    return removed;
}

void SwarmItemList::Clear() {
    while (first != END) {
        RemoveNode(first);
    }
}
