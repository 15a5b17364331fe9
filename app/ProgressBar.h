#pragma once
// A one-line progress bar on a terminal: drawn over itself with '\r', erased at the end.

#include <chrono>
#include <ostream>

namespace surfplot {

class TProgressBar {
public:
    // A bar that shows nothing unless `shown` (the stream is a terminal).
    TProgressBar(std::ostream& out, bool shown);
    ~TProgressBar();

    // After `seconds` since the run began, `done` of `all` steps are done. Nothing is drawn before
    // DelaySeconds, nor more often than the bar's width changes.
    void Show(int done, int all, double seconds);
    // The same, timed from the bar's construction.
    void Show(int done, int all);
    // Blanks the line the bar stands on and puts the cursor at its start; nothing if no bar was
    // drawn. The destructor erases too.
    void Erase();

    static constexpr double DelaySeconds = 0.5;
    static constexpr int Width = 40;  // characters between the brackets

private:
    std::ostream& out_;
    const bool shown_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    int drawnFilled_ = -1;  // the filled width last drawn; -1 while nothing stands
    int drawnDone_ = -1;
    std::size_t drawnLength_ = 0;
};

}  // namespace surfplot
