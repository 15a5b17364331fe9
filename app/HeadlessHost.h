#pragma once
// The sweep's surroundings when there is no window: nothing to repaint, no messages to handle,
// never superseded. The message that ends a run is kept for whoever runs the sweep.

#include <optional>

#include "app/SurfaceSweep.h"

namespace surfplot {

class THeadlessHost : public TSweepHost {
public:
    void RepaintImage() override {}
    bool ProcessMessages() override { return true; }
    void ShowError(const TSweepMessage& message) override { Message = message; }

    std::optional<TSweepMessage> Message;
};

}  // namespace surfplot
