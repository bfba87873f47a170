#include "engine/events/TouchMarker.h"

namespace vantrel {

TouchMarker::TouchMarker() {
    for (int i = 0; i < 2; ++i) addChild(createMarkerPicture());
}

std::shared_ptr<DisplayObject> TouchMarker::createMarkerPicture() {
    // Until textures exist the marker is an empty placeholder that only carries its position.
    auto picture = std::make_shared<Sprite>();
    picture->setTouchable(false);
    return picture;
}

DisplayObject& TouchMarker::realMarker() const { return *getChildAt(0); }

DisplayObject& TouchMarker::mockMarker() const { return *getChildAt(1); }

void TouchMarker::moveMarker(double x, double y, bool withCenter) {
    if (withCenter) {
        mCenter.x += x - realMarker().x();
        mCenter.y += y - realMarker().y();
    }
    realMarker().setPosition(x, y);
    mockMarker().setPosition(2 * mCenter.x - x, 2 * mCenter.y - y);
}

void TouchMarker::moveCenter(double x, double y) {
    mCenter.setTo(x, y);
    moveMarker(realX(), realY());
}

double TouchMarker::realX() const { return realMarker().x(); }
double TouchMarker::realY() const { return realMarker().y(); }
double TouchMarker::mockX() const { return mockMarker().x(); }
double TouchMarker::mockY() const { return mockMarker().y(); }

} // namespace vantrel
