#pragma once
#include <map>
#include <memory>

namespace vantrel {

class Image;
class Texture;

// One glyph of a bitmap font: its sub-texture, its metrics in points and the kerning pairs that
// end with it.
class BitmapChar {
public:
    BitmapChar(int id, std::shared_ptr<Texture> texture, double xOffset, double yOffset, double xAdvance);
    virtual ~BitmapChar();

    // Stores the amount under the code of the preceding character (replacing an earlier one).
    virtual void addKerning(int charID, double amount);
    // The amount for the preceding character, or 0 when there is no such pair.
    virtual double getKerning(int charID) const;
    // A new image of the glyph.
    virtual std::shared_ptr<Image> createImage() const;

    int charID() const { return mCharID; }
    // From the pen position to the image's left edge.
    double xOffset() const { return mXOffset; }
    // From the line's top to the image's top edge.
    double yOffset() const { return mYOffset; }
    // How far the pen moves after the glyph.
    double xAdvance() const { return mXAdvance; }
    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // The texture's size.
    double width() const;
    double height() const;

private:
    std::shared_ptr<Texture> mTexture;
    int mCharID;
    double mXOffset;
    double mYOffset;
    double mXAdvance;
    std::unique_ptr<std::map<int, double>> mKernings; // absent until the first pair
};

} // namespace vantrel
