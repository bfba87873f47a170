#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/geom/Point.h"

namespace vantrel {

// Engine-internal (touch processing): shows where the mouse is (the real marker, child 0) and where
// the simulated second finger is (the mock marker, child 1), which mirrors the mouse through the
// centre.
//
// The two markers are placeholders for now: the marker picture (two concentric circles on a
// texture of 32 x 32 points, centred on the marker's position, not touchable) needs textures and
// is created in createMarkerPicture once they exist. Positions and mirroring are complete.
class TouchMarker : public Sprite {
public:
    TouchMarker();

    // Puts the real marker at (x, y) and the mock marker at its mirror point through the centre;
    // withCenter first moves the centre by the real marker's displacement (parallel fingers).
    void moveMarker(double x, double y, bool withCenter = false);
    // A new centre; the mock marker moves to the new mirror point.
    void moveCenter(double x, double y);

    double realX() const;
    double realY() const;
    double mockX() const;
    double mockY() const;

private:
    // The picture of one marker.
    static std::shared_ptr<DisplayObject> createMarkerPicture();
    DisplayObject& realMarker() const;
    DisplayObject& mockMarker() const;

    Point mCenter;
};

} // namespace vantrel
