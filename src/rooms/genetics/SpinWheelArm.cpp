/*
 * Builds all eleven ball pictures up front, hidden ones included, so a ball can later be shown or
 * hidden through its alpha alone.
 */
#include "rooms/genetics/SpinWheelArm.h"

#include "engine/display/Image.h"
#include "screens/common/ScreenParts.h"

namespace vantrel {

SpinWheelArm::SpinWheelArm(const AssetManager& sheet, int visCount_) : visCount(visCount_) {
    setTouchable(false);
    ballHolder = std::make_shared<Sprite>();
    ballHolder->setTouchable(false);
    ballHolder->setX(HOLDER_X);
    for (int k = 0; k < BALLS; ++k) {
        auto& ball = balls[size_t(k)];
        ball = pictureOf(sheet, "ball");
        ball->setTouchable(false);
        ball->setX(PITCH * k);
        ball->setY(k % 2 == 0 ? RAISED_Y : 0);
        // With visCount 3, balls 0, 1 and 2 get alpha 1 and ball 3 gets 0.
        ball->setAlpha(visCount >= k + 1 ? 1 : 0);
        ballHolder->addChild(ball);
    }
    addChild(ballHolder);
}

} // namespace vantrel
