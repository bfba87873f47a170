#pragma once
#include <array>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Raster.h"

// Line drawings on stand-in pictures, for puzzles read from the picture: a tile's conductor arms,
// radial marks at angles, ring lines, hexagons with lines to their edges, filled boxes, words
// centred on a point (a number in its cell, a colour's name), and touch areas (a named box where
// the real picture shows a thing). Angles are degrees clockwise from straight up (as the engine
// turns a picture); a hexagon has a flat top and its edges are numbered clockwise from the top.
namespace vantrel::mediagen {

// A shape read into numbers, ready to draw on a picture of a known size.
struct ResolvedShape {
    LineShape::Kind kind = LineShape::Kind::Arms;
    std::vector<double> values;   // marks: angles; ring: radii; box: left, top, right, bottom
    std::array<bool, 4> sides{};  // arms: top, right, bottom, left
    std::array<bool, 6> edges{};  // hexagon: the edges drawn to, after its turn
    double cx = 0, cy = 0;        // the centre
    double radius = 0;            // hexagon: centre to corner
    double from = 0, to = 0;      // marks: from and to this distance from the centre
    double twist = 0;             // marks: degrees clockwise the outer end lies past the inner
    double width = 2;             // line width
    std::string text;             // text: the words
    double size = 0;              // text: the letters' size in pixels
    bool named = false;           // `colour` holds a palette colour; otherwise the picture's ink
    Rgba colour;
    bool faint = false;
    std::vector<std::string> beneath; // texts and areas: the pictures lying over their words on purpose
    std::vector<std::string> answers; // areas: the touch areas the box names
};

// Reads a shape whose references are filled in, for a picture of `size`. Returns false with the
// reason in `error` when a value is not what its kind takes.
bool resolveShape(const LineShape& shape, Size size, ResolvedShape& out, std::string& error);

// Draws the shapes over the picture (whose field is `field`), texts with `painter`. A shape without a
// colour of its own is drawn in the ink that stands out on the field (light on an overlay); a text
// without one, in the ink that stands out on what lies under its middle (a box, an area). On an
// overlay every line gets a dark rim and every text a rim that stands out from its letters, so that
// they show over whatever lies beneath. An area is a pale box with a dark edge and its name in dark
// letters (or in its colour, with the ink that stands out on it). Returns the words that do not fit
// (a text that runs off the picture, an area's name too large for its box) and those that cannot be
// read: a text with less than the least contrast against what lies behind it anywhere (the field, a
// box, an area; on an overlay, its rim). `drawn`, when given, receives where each text, area and
// filled box went, in the order drawn.
std::vector<std::string> drawShapes(Image& image, const std::vector<ResolvedShape>& shapes, Rgba field, bool overlay,
                                    TextPainter& painter, std::vector<WordsAt>* drawn = nullptr);

} // namespace vantrel::mediagen
