#pragma once
// The seen pixels of a line, walked in DrawLine's order, gathered into runs: each run handed on as
// a visible piece of the line (First to Last), for a vector picture to draw.

#include <functional>

#include "view/HiddenLines.h"

namespace surfplot {

class TSeenRuns {
public:
    explicit TSeenRuns(const std::function<void(const TVisiblePiece&)>& visit) : visit_(visit) {}

    // Starts a line: its ends and colour, which every run of it is handed on with.
    void Begin(const TVisiblePiece& line)
    {
        piece_ = line;
        next_ = 0;
        runStart_ = -1;
    }
    // The line's next pixel, seen or not.
    void Pixel(bool seen)
    {
        if (seen && runStart_ < 0) runStart_ = next_;
        if (!seen) EndRun();
        ++next_;
    }
    // After the line's last pixel.
    void End() { EndRun(); }

private:
    void EndRun()
    {
        if (runStart_ < 0) return;
        piece_.First = runStart_;
        piece_.Last = next_ - 1;
        runStart_ = -1;
        visit_(piece_);
    }

    const std::function<void(const TVisiblePiece&)>& visit_;
    TVisiblePiece piece_;
    int next_ = 0;
    int runStart_ = -1;
};

}  // namespace surfplot
