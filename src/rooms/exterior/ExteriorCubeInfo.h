#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

// The sculpture's information plate read close: opening it files the notebook page "vantreldyne"
// (once); the back button returns to the sculpture. No record of its own.
class ExteriorCubeInfo final : public RoomOf<ExteriorCubeInfo> {
public:
    static const Tap kTaps[];

    ExteriorCubeInfo(std::shared_ptr<AssetManager> assets, Services& services);

private:
    void build() override;
    void enter() override;

    void onBack();
};

} // namespace vantrel
