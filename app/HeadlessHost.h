#pragma once
// The sweep's surroundings when there is no window: nothing to repaint, no messages to handle,
// never superseded. The formula engine's messages are kept for whoever runs the sweep.

#include <string>
#include <vector>

#include "app/SurfaceSweep.h"

namespace surfplot {

class THeadlessHost : public TSweepHost {
public:
    void RepaintImage() override {}
    bool ProcessMessages() override { return true; }
    void ShowError(const std::string& text) override { Messages.push_back(text); }

    std::vector<std::string> Messages;
};

}  // namespace surfplot
