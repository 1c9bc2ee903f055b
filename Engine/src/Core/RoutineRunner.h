#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Component;

// The runtime's resumable routines: started by components, resumed once a frame, stopped with their
// owner.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine to its first wait now, as a call would; 0 when it ended there.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);
    // Step (4) of the frame: every routine not started in this frame resumes once.
    void ResumeAll();

private:
    struct Entry {
        ObjectId owner;
        Routine::Handle handle;
        RoutineId id;
        int64_t startedFrame;
    };

    bool Resume(Entry& entry);

    std::vector<Entry> routines;
    RoutineId nextId = 1;
};

} // namespace Engine
