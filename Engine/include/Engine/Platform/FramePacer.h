#pragma once

namespace Engine {

// Starts frames on a schedule of one interval (the display's refresh period) apart. Each deadline is
// the one before plus the interval, not the end of the frame plus a sleep, so that time spent in the
// frame and a sleep's rounding never add up to a slower rate. A frame that ends after the next
// deadline starts the next frame at once; one that ends more than a whole interval late starts the
// schedule again from there instead of hurrying frames to catch up.
class FramePacer {
public:
    explicit FramePacer(double seconds = 1.0 / 60.0) : interval(seconds) {}

    // The time between frame starts, in seconds; values that are not above zero are ignored.
    void SetInterval(double seconds);
    double Interval() const { return interval; }
    // Called as a frame ends, at the given time: seconds to wait before the next one starts.
    double WaitTime(double now);
    // The frame just shown was held until the display took it (a vsync present): the next frame
    // starts now, and the schedule follows the display from here.
    void Resync(double now);

private:
    double interval;
    // When the frame under way started, by the schedule.
    double frameStart = 0.0;
    bool started = false;
};

} // namespace Engine
