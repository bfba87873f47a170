/*
 * Keeps one character's texture, offsets and advance, plus a kerning map that is allocated only
 * once a first amount is added.
 */
#include "engine/text/BitmapChar.h"

#include "engine/display/Image.h"
#include "engine/textures/Texture.h"

namespace vantrel {

BitmapChar::BitmapChar(int id, std::shared_ptr<Texture> texture, double xOffset, double yOffset, double xAdvance)
    : mTexture(std::move(texture)), mCharID(id), mXOffset(xOffset), mYOffset(yOffset), mXAdvance(xAdvance) {}

BitmapChar::~BitmapChar() = default;

// Adding the same charID again overwrites its earlier amount.
void BitmapChar::addKerning(int charID, double amount) {
    if (!mKernings) mKernings = std::make_unique<std::map<int, double>>();
    (*mKernings)[charID] = amount;
}

// Gives 0 both when no map exists and when charID has no entry.
double BitmapChar::getKerning(int charID) const {
    if (!mKernings) return 0;
    auto it = mKernings->find(charID);
    return it == mKernings->end() ? 0 : it->second;
}

std::shared_ptr<Image> BitmapChar::createImage() const { return std::make_shared<Image>(mTexture); }

// Needs a non-null texture, as does height().
double BitmapChar::width() const { return mTexture->width(); }

double BitmapChar::height() const { return mTexture->height(); }

} // namespace vantrel
