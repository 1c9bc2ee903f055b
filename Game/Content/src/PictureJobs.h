#pragma once

#include <functional>
#include <vector>

namespace Game::Content {

// Draws a set of pictures on several threads at once. Each job draws one picture into a place of its
// own; Run returns when all are done and rethrows the first error any of them raised. Every job draws at
// the art scale of the thread that calls Run, whichever thread runs it.
class PictureJobs {
public:
    void Add(std::function<void()> job) { jobs.push_back(std::move(job)); }
    void Run();

private:
    std::vector<std::function<void()>> jobs;
};

} // namespace Game::Content
