/*
 * Records each signal and listener pair with the id of its owning component, so that listeners can
 * be taken off by owner, or all together on destruction. Add attaches the listener as well as
 * recording it, and both removals undo the two together.
 */
#include "Common.Components/Signal/SignalIntegrityHandler.h"

#include "Engine/Core/SceneObject.h"

namespace Common::Signal {

void SignalIntegrityHandler::Add(Signal& signal, Signal::SignalListener listener,
                                 const Engine::Component* listenerOwner) {
    OwnedPair entry{&signal, listener, listenerOwner ? listenerOwner->Id() : Engine::ObjectId{}};
    entry.Pair().AddListener();
    pairList.Add(entry);
}

void SignalIntegrityHandler::RemoveOwnedBy(const Engine::Component& listenerOwner) {
    Engine::ObjectId ownerId = listenerOwner.Id();
    int32_t kept = 0;
    for (int32_t i = 0; i < pairList.Count(); ++i) {
        const OwnedPair& entry = pairList[i];
        if (entry.owner == ownerId) {
            entry.Pair().RemoveListener();
        } else {
            // kept never passes i, so no unread entry is overwritten: owners A, B, A, C without A
            // leave B, C in slots 0 and 1, with kept at 2.
            pairList.Buffer()[kept++] = entry;
        }
    }
    // Keep the survivors, in order, at the front.
    pairList.Clear();
    for (int32_t i = 0; i < kept; ++i) {
        pairList.Add(pairList.Buffer()[i]);
    }
}

void SignalIntegrityHandler::OnDestroying() {
    for (int32_t i = 0; i < pairList.Count(); ++i) {
        pairList[i].Pair().RemoveListener();
    }
    pairList.Clear();
}

} // namespace Common::Signal
