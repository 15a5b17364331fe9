#pragma once
// The sweep's surroundings when there is no window: nothing to repaint, no messages to handle,
// never superseded. The message that ends a run, or the note of one with undefined points, is kept
// for whoever runs the sweep.

#include <optional>
#include <string>

#include "app/SurfaceSweep.h"

namespace surfplot {

class THeadlessHost : public TSweepHost {
public:
    void RepaintImage() override {}
    bool ProcessMessages() override { return true; }
    void ShowError(const TSweepMessage& message) override { Message = message; }
    void ShowNote(const std::string& note) override { Note = note; }

    std::optional<TSweepMessage> Message;
    std::optional<std::string> Note;
};

}  // namespace surfplot
