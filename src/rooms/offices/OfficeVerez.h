#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

// The AI rendering on the draftsman's wall: the VEREZ module's caption, the brain case, the cube
// and the program installer, each with one line. Every visit adds "adimmzzz" to the notebook (kept
// once) and starts "Dread". It keeps no record.
class OfficeVerez final : public RoomOf<OfficeVerez> {
public:
    static const Tap kTaps[];

    OfficeVerez(std::shared_ptr<AssetManager> assets, Services& services);

private:
    void build() override;
    void enter() override;

    void onBack();
};

} // namespace vantrel
