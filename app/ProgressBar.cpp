/*
 * Draws the bar over itself with '\r' once DelaySeconds have passed. drawnFilled_, drawnDone_ and
 * drawnLength_ record what stands on the line, so that Erase blanks exactly that many characters.
 */
#include "app/ProgressBar.h"

#include <string>

namespace surfplot {

TProgressBar::TProgressBar(std::ostream& out, bool shown) : out_(out), shown_(shown) {}

TProgressBar::~TProgressBar() { Erase(); }

void TProgressBar::Show(int done, int all)
{
    Show(done, all, std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
}

void TProgressBar::Show(int done, int all, double seconds)
{
    if (!shown_ || all <= 0 || seconds < DelaySeconds) return;
    // The product is formed in long long so that done * Width cannot overflow int: 37 of 120 gives
    // 1480 / 120 = 12 filled characters.
    const int filled = static_cast<int>(static_cast<long long>(done) * Width / all);
    // The count changes every step; redrawn only when the bar grows, or every hundredth.
    if (filled == drawnFilled_ && (done - drawnDone_) * 100 < all) return;
    const std::string line = "[" + std::string(filled, '#') + std::string(Width - filled, ' ') + "] " +
                             std::to_string(done) + " of " + std::to_string(all) + " curves";
    out_ << '\r' << line << std::flush;
    drawnFilled_ = filled;
    drawnDone_ = done;
    drawnLength_ = line.size();
}

void TProgressBar::Erase()
{
    // A drawnFilled_ of -1 means nothing stands on the line, so the destructor writes nothing
    // after an explicit Erase or when no bar was ever drawn.
    if (drawnFilled_ < 0) return;
    out_ << '\r' << std::string(drawnLength_, ' ') << '\r' << std::flush;
    drawnFilled_ = -1;
    drawnDone_ = -1;
    drawnLength_ = 0;
}

}  // namespace surfplot
