#include "Core/RoutineRunner.h"

#include "Core/EscapedErrors.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <string>

namespace Engine {

RoutineRunner::~RoutineRunner() {
    for (Entry& entry : routines) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return 0;
    }
    routines.push_back({owner.Id(), handle, nextId++, Time::FrameCount()});
    RoutineId id = routines.back().id;
    // Run to the first wait now, as a call would.
    Entry entry = routines.back();
    if (!Resume(entry)) {
        Stop(id);
    }
    return id;
}

bool RoutineRunner::Resume(Entry& entry) {
    entry.handle.resume();
    if (entry.handle.promise().error) {
        const Object* owner = Object::Find(entry.owner);
        LogEscaped(entry.handle.promise().error,
                   "in a routine of " +
                       (owner ? owner->Describe() : std::string("a component destroyed meanwhile")));
        return false;
    }
    return !entry.handle.done();
}

void RoutineRunner::Stop(RoutineId id) {
    for (Entry& entry : routines) {
        if (entry.id == id && entry.handle) {
            // Destroying a running coroutine is not allowed; a routine that stops itself just ends
            // at its next wait, since its entry no longer resumes it.
            Routine::Handle handle = entry.handle;
            entry.handle = {};
            entry.id = 0;
            handle.destroy();
            return;
        }
    }
}

void RoutineRunner::StopAllOf(const Component& owner) {
    ObjectId id = owner.Id();
    for (Entry& entry : routines) {
        if (entry.owner == id && entry.handle) {
            Stop(entry.id);
        }
    }
}

void RoutineRunner::ResumeAll() {
    size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        Entry entry = routines[i];
        if (!entry.handle) {
            continue;
        }
        if (!Object::IsAlive(entry.owner)) {
            Stop(entry.id);
            continue;
        }
        if (entry.startedFrame == Time::FrameCount()) {
            continue; // started this frame and already run to its first wait: it waits a whole frame
        }
        if (!Resume(entry)) {
            Stop(entry.id);
        }
    }
    std::erase_if(routines, [](const Entry& e) { return !e.handle; });
}

} // namespace Engine
