#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/geom/Point.h"

namespace vantrel {

class Image;
class Texture;

// Engine-internal (touch processing): shows where the mouse is (the real marker, child 0) and where
// the simulated second finger is (the mock marker, child 1), which mirrors the mouse through the
// centre. Both markers show one picture, drawn when the marker is made: a light disc with a white
// rim inside a faint dark ring, 32 x 32 points, centred on the marker's position; neither is
// touchable. The marker owns the picture's texture and frees it when disposed.
//
// Needs a GPU context (the texture is made on it): MissingContextError without one.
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

protected:
    // Frees the texture, then the markers.
    void onDispose() override;

private:
    // The picture at the engine's content scale: two circles on a transparent square.
    static std::shared_ptr<Texture> createTexture();
    // One marker: an image of the picture, centred on its position, not touchable.
    std::shared_ptr<Image> createMarkerPicture() const;
    DisplayObject& realMarker() const;
    DisplayObject& mockMarker() const;

    Point mCenter;
    std::shared_ptr<Texture> mTexture;
};

} // namespace vantrel
