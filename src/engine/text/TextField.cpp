/*
 * Shows a string in a rectangle, either as quads filled from a registered bitmap font or as a
 * bitmap drawn by the platform's text field. Changes to the text or its layout set
 * mRequiresRedraw; redraw() then runs createComposedContents() or createRenderedContents(), as
 * mIsRenderedText says, and brings the border up to date. Both paths read the box from mHitArea
 * and, under auto size, write the text's size back to it, so the bounds are current only after a
 * redraw. Each path first removes the child the other one left, which lets a change of font switch
 * modes.
 */
#include "engine/text/TextField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextFieldAutoSize.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureFormat.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/VAlign.h"
#include "platform/BitmapData.h"
#include "platform/NativeDisplay.h"

namespace vantrel {

namespace {

// Works byte by byte. The cast keeps bytes above 127 from reaching std::tolower as negative
// values, for which its behaviour is undefined.
std::string lowerCase(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The width or height that auto size lays text out in: the largest int.
constexpr double kUnbounded = 2147483647;

} // namespace

TextField::TextField(int width, int height, const std::string& text, const std::string& fontName, double fontSize,
                     uint32_t color, bool bold)
    : mFontSize(fontSize), mColor(color), mText(text), mBold(bold) {
    assignFontName(fontName);
    mHitArea = std::make_shared<Quad>(width, height, 0xFFFFFF, true);
    // Alpha 0 hides the quad, yet it still supplies the field's size and bounds.
    mHitArea->setAlpha(0.0);
    addChild(mHitArea);
    addEventListener(Event::FLATTEN, EventListener(this, &TextField::onFlatten));
}

TextField::~TextField() = default;

void TextField::onDispose() {
    removeEventListener(Event::FLATTEN, EventListener(this, &TextField::onFlatten));
    // The texture was created by this field in createRenderedContents(), so it is released
    // together with the field.
    if (mImage) mImage->texture()->dispose();
    if (mQuadBatch) mQuadBatch->dispose();
    DisplayObjectContainer::onDispose();
}

// ---- the font registry ------------------------------------------------------------------------

TextField::Fonts& TextField::bitmapFonts() {
    Engine* engine = Engine::current();
    if (!engine) {
        // Fonts registered while there is no engine stay in this map; this code does not carry
        // them over once an engine exists.
        static Fonts withoutEngine;
        return withoutEngine;
    }
    ContextData& data = engine->contextData();
    auto it = data.find(BITMAP_FONT_DATA_NAME);
    // The pointer form of any_cast gives null on another type instead of throwing, so a missing
    // entry and one of a foreign type are both replaced by an empty registry.
    if (it == data.end() || !std::any_cast<std::shared_ptr<Fonts>>(&it->second))
        it = data.insert_or_assign(BITMAP_FONT_DATA_NAME, std::make_shared<Fonts>()).first;
    return **std::any_cast<std::shared_ptr<Fonts>>(&it->second);
}

std::string TextField::registerBitmapFont(std::shared_ptr<BitmapFont> bitmapFont, std::optional<std::string> name) {
    // The key must be worked out before the next line moves the font away. An explicit name wins
    // over the font's own, and a null font without a name gives an empty key.
    std::string key = name ? *name : bitmapFont ? bitmapFont->name() : std::string();
    bitmapFonts()[lowerCase(key)] = std::move(bitmapFont);
    return key;
}

void TextField::unregisterBitmapFont(const std::string& name, bool dispose) {
    Fonts& fonts = bitmapFonts();
    auto it = fonts.find(lowerCase(name));
    if (it == fonts.end()) return;
    // The font is taken out of the map before the erase, so it is still alive for dispose() while
    // lookups no longer find it.
    auto font = std::move(it->second);
    fonts.erase(it);
    if (dispose && font) font->dispose();
}

std::shared_ptr<BitmapFont> TextField::getBitmapFont(const std::string& name) {
    Fonts& fonts = bitmapFonts();
    auto it = fonts.find(lowerCase(name));
    return it == fonts.end() ? nullptr : it->second;
}

// ---- drawing ----------------------------------------------------------------------------------

void TextField::redrawIfDirty() const { const_cast<TextField*>(this)->redraw(); }

// The border comes after the content because auto size may just have resized the hit area. The
// flag is cleared last: if building the content throws, the field stays dirty and the next call
// tries again.
void TextField::redraw() {
    if (!mRequiresRedraw) return;
    if (mIsRenderedText) createRenderedContents();
    else createComposedContents();
    updateBorder();
    mRequiresRedraw = false;
}

void TextField::onFlatten() { redraw(); }

// The redraw has to come first, since under auto size it is what gives the hit area its final
// size.
Rectangle& TextField::getBounds(const DisplayObject* targetSpace, Rectangle& result) const {
    redrawIfDirty();
    return mHitArea->getBounds(targetSpace, result);
}

void TextField::render(RenderSupport& support, double parentAlpha) {
    redraw();
    DisplayObjectContainer::render(support, parentAlpha);
}

Rectangle TextField::textBounds() {
    redraw();
    // Only composed text without auto size arrives here with no bounds. They are measured on the
    // first request and kept until the next redraw resets them.
    if (!mTextBounds) {
        Rectangle bounds;
        if (mQuadBatch) mQuadBatch->getBounds(mQuadBatch.get(), bounds);
        mTextBounds = bounds;
    }
    return *mTextBounds;
}

void TextField::createComposedContents() {
    // An image is present only if the field showed rendered text before its font changed.
    if (mImage) {
        mImage->texture()->dispose();
        mImage->removeFromParent(true);
        mImage.reset();
    }
    if (!mQuadBatch) {
        mQuadBatch = std::make_shared<QuadBatch>();
        mQuadBatch->setTouchable(false);
        addChild(mQuadBatch);
    } else {
        mQuadBatch->reset();
    }

    // The mode was chosen when the name was set, so the font may have been unregistered since. The
    // field then stays dirty and throws on each redraw until a usable font name is set or the font
    // is registered again.
    const std::shared_ptr<BitmapFont> font = getBitmapFont(mFontName);
    if (!font) throw Error("Bitmap font not registered: " + mFontName);

    double width = mHitArea->width(), height = mHitArea->height();
    std::string hAlign = mHAlign, vAlign = mVAlign;
    // An auto-sized direction has no box to align in: centring in a width of 2147483647 would put
    // the text near x = 1073741823. Hence the start edge is used whatever alignment is set.
    if (isHorizontalAutoSize()) {
        width = kUnbounded;
        hAlign = HAlign::LEFT;
    }
    if (isVerticalAutoSize()) {
        height = kUnbounded;
        vAlign = VAlign::TOP;
    }
    font->fillQuadBatch(*mQuadBatch, width, height, mText, mFontSize, mColor, hAlign, vAlign, mAutoScale, mKerning);
    // A batch created above does not know a value set earlier through setBatchable(), so it is
    // applied here.
    mQuadBatch->setBatchable(mBatchable);

    if (mAutoSize == TextFieldAutoSize::NONE) {
        mTextBounds.reset();
    } else {
        if (!mTextBounds) mTextBounds.emplace();
        mQuadBatch->getBounds(mQuadBatch.get(), *mTextBounds);
        // The hit area runs from 0 to the far edge of the text, not just over the text's own
        // width: bounds with x = 3 and width = 97 make it 100 wide.
        if (isHorizontalAutoSize()) mHitArea->setWidth(mTextBounds->x + mTextBounds->width);
        if (isVerticalAutoSize()) mHitArea->setHeight(mTextBounds->y + mTextBounds->height);
    }
}

void TextField::createRenderedContents() {
    if (mQuadBatch) {
        mQuadBatch->removeFromParent(true);
        mQuadBatch.reset();
    }
    if (!mTextBounds) mTextBounds.emplace();

    const double scale = Engine::contentScaleFactor();
    std::shared_ptr<platform::BitmapData> bitmap = renderText(scale, *mTextBounds);
    // The platform offers no 16-bit packed format, so rendered text is "bgra".
    const std::string& format = TextureFormat::BGRA;

    // Pixels go back to points here, and the hit area takes on the bitmap's whole-pixel size. At
    // scale 2 a 200-pixel bitmap gives 100 points; at scale 1 a fixed width of 50.7 becomes 50.
    mHitArea->setWidth(bitmap->width() / scale);
    mHitArea->setHeight(bitmap->height() / scale);

    std::shared_ptr<Texture> texture = Texture::fromBitmapData(bitmap, false, false, scale, format);
    ConcreteTexture* root = texture->root();
    // The restore function is stored inside root, so it can hold root as a plain pointer, while
    // the weak reference keeps the texture from prolonging the field's life. If the field is gone
    // it uploads nothing, and the texture clears itself instead. The text is drawn again at the
    // scale the texture was made with, not at the current one.
    std::weak_ptr<DisplayObject> weakSelf = weak_from_this();
    root->setOnRestore([weakSelf, root, scale] {
        auto self = std::static_pointer_cast<TextField>(weakSelf.lock());
        if (!self || !self->mTextBounds) return;
        auto fresh = self->renderText(scale, *self->mTextBounds);
        root->uploadBitmapData(*fresh);
    });
    bitmap.reset();

    if (!mImage) {
        mImage = std::make_shared<Image>(texture);
        mImage->setTouchable(false);
        addChild(mImage);
    } else {
        // The old texture must be disposed before the swap, because afterwards the image no longer
        // leads to it. The new one may differ in size, for instance when auto size follows a
        // longer text, hence the readjustment.
        mImage->texture()->dispose();
        mImage->setTexture(texture);
        mImage->readjustSize();
    }
}

// One native field serves all text fields, so renderText() has to set whatever it depends on at
// each call and must not expect earlier state.
platform::NativeTextField& TextField::nativeTextField() {
    static platform::NativeTextField field;
    return field;
}

// Layout happens in pixels: box and font size are multiplied by the scale on the way in, and the
// resulting bounds are divided by it on the way out.
std::shared_ptr<platform::BitmapData> TextField::renderText(double scale, Rectangle& resultTextBounds) {
    double width = mHitArea->width() * scale;
    double height = mHitArea->height() * scale;
    std::string hAlign = mHAlign, vAlign = mVAlign;
    if (isHorizontalAutoSize()) {
        width = kUnbounded;
        hAlign = HAlign::LEFT;
    }
    if (isVerticalAutoSize()) {
        height = kUnbounded;
        vAlign = VAlign::TOP;
    }

    platform::NativeTextFormat textFormat;
    textFormat.font = mFontName;
    textFormat.size = mFontSize * scale;
    textFormat.color = mColor;
    textFormat.bold = mBold;
    textFormat.italic = mItalic;
    textFormat.underline = mUnderline;
    textFormat.align = hAlign;
    textFormat.kerning = mKerning;

    platform::NativeTextField& field = nativeTextField();
    field.setDefaultTextFormat(textFormat);
    field.width = width;
    field.height = height;
    field.wordWrap = true;
    field.text = mText;
    field.embedFonts = true;
    field.filters = mNativeFilters;

    // Embedded fonts are tried first. A measured size of zero is taken to mean that the font is
    // not embedded, and the field falls back to device fonts. The shared field keeps that setting,
    // which is why it is switched on again above for each rendering.
    if (field.textWidth() == 0.0 || field.textHeight() == 0.0) field.embedFonts = false;

    // Formatting by a subclass comes before scaling and measuring, so its effect on the text's
    // size is counted.
    formatText(field, textFormat);
    if (mAutoScale) autoScaleNativeTextField(field);

    const double textWidth = field.textWidth();
    const double textHeight = field.textHeight();

    // The measured size excludes the native field's margin, so room is added before rounding up: a
    // text width of 97.3 gives ceil(102.3) = 103. The local value and the field must change
    // together, as the bitmap and the offsets use the local one.
    if (isHorizontalAutoSize()) field.width = width = std::ceil(textWidth + 5);
    if (isVerticalAutoSize()) field.height = height = std::ceil(textHeight + 4);
    // Keeps the bitmap at least one pixel a side, also for a field of zero size.
    if (width < 1) width = 1.0;
    if (height < 1) height = 1.0;

    // Used for the reported bounds only, since the native field aligns the lines itself through
    // the text format. With width 100 and text width 60, centre gives 20 and right gives 38.
    double xOffset = 0.0;
    if (hAlign == HAlign::LEFT) xOffset = 2;
    else if (hAlign == HAlign::CENTER) xOffset = (width - textWidth) / 2.0;
    else if (hAlign == HAlign::RIGHT) xOffset = width - textWidth - 2;

    double yOffset = 0.0;
    if (vAlign == VAlign::TOP) yOffset = 2;
    else if (vAlign == VAlign::CENTER) yOffset = (height - textHeight) / 2.0;
    else if (vAlign == VAlign::BOTTOM) yOffset = height - textHeight - 2;

    auto bitmap = std::make_shared<platform::BitmapData>(int(width), int(height), true, 0x0);
    // Vertical alignment is done by shifting the whole drawing. The 2 taken off is the field's own
    // top margin: top alignment has yOffset 2 and draws at 0, while a centred text 21 high in a
    // height of 50 has 14.5 and draws at 12.
    field.draw(*bitmap, 0, std::trunc(yOffset) - 2);
    field.text = "";

    resultTextBounds.setTo(xOffset / scale, yOffset / scale, textWidth / scale, textHeight / scale);
    return bitmap;
}

// Sizes are tried downwards from the default format's. The format receives the value before the
// decrement, so from 12 it applies 12, 11 and so on to 5, and the loop ends once size reaches 4
// even if the text still does not fit.
void TextField::autoScaleNativeTextField(platform::NativeTextField& textField) {
    double size = textField.defaultTextFormat().size;
    // Leaves 2 pixels of margin on each side. An unbounded direction gives 2147483643, which still
    // fits an int.
    const int maxWidth = int(textField.width - 4);
    const int maxHeight = int(textField.height - 4);
    while ((textField.textWidth() > maxWidth || textField.textHeight() > maxHeight) && size > 4) {
        platform::NativeTextFormat format = textField.defaultTextFormat();
        format.size = size--;
        textField.setTextFormat(format);
    }
}

void TextField::formatText(platform::NativeTextField&, const platform::NativeTextFormat&) {}

// ---- border -----------------------------------------------------------------------------------

void TextField::setBorder(bool value) {
    if (value && !mBorder) {
        mBorder = std::make_shared<Sprite>();
        addChild(mBorder);
        // The order matters: updateBorder() finds the sides by index as top, right, bottom and
        // left.
        for (int i = 0; i < 4; ++i) mBorder->addChild(std::make_shared<Quad>(1.0, 1.0));
        updateBorder();
    } else if (!value && mBorder) {
        mBorder->removeFromParent(true);
        mBorder.reset();
    }
}

void TextField::updateBorder() {
    if (!mBorder) return;
    const double width = mHitArea->width();
    const double height = mHitArea->height();
    auto side = [this](int i) { return std::static_pointer_cast<Quad>(mBorder->getChildAt(i)); };
    auto top = side(0), right = side(1), bottom = side(2), left = side(3);
    top->setWidth(width);
    top->setHeight(1);
    bottom->setWidth(width);
    bottom->setHeight(1);
    left->setWidth(1);
    left->setHeight(height);
    right->setWidth(1);
    right->setHeight(height);
    // The right and bottom sides are set back by one so that the border lies inside the box: at
    // width 100 the right side covers x from 99 to 100.
    right->setX(width - 1);
    bottom->setY(height - 1);
    top->setColor(mColor);
    right->setColor(mColor);
    bottom->setColor(mColor);
    left->setColor(mColor);
}

// ---- properties -------------------------------------------------------------------------------

bool TextField::isHorizontalAutoSize() const {
    return mAutoSize == TextFieldAutoSize::HORIZONTAL || mAutoSize == TextFieldAutoSize::BOTH_DIRECTIONS;
}

bool TextField::isVerticalAutoSize() const {
    return mAutoSize == TextFieldAutoSize::VERTICAL || mAutoSize == TextFieldAutoSize::BOTH_DIRECTIONS;
}

// With horizontal auto size the value lasts only until the next redraw, which replaces it with the
// text's width.
void TextField::setWidth(double value) {
    mHitArea->setWidth(value);
    mRequiresRedraw = true;
}

void TextField::setHeight(double value) {
    mHitArea->setHeight(value);
    mRequiresRedraw = true;
}

void TextField::setText(const std::string& value) {
    if (value == mText) return;
    mText = value;
    mRequiresRedraw = true;
}

void TextField::setFontName(const std::string& value) {
    if (value == mFontName) return;
    assignFontName(value);
}

// The constructor calls this directly, without the comparison in setFontName(), so that the mode
// is settled for whatever name it receives.
void TextField::assignFontName(const std::string& value) {
    // The built-in font is registered on first use. This must precede the lookup below, or the
    // field would be marked as rendered text.
    if (value == BitmapFont::MINI && !getBitmapFont(BitmapFont::MINI))
        registerBitmapFont(std::make_shared<BitmapFont>());
    mFontName = value;
    mRequiresRedraw = true;
    mIsRenderedText = getBitmapFont(value) == nullptr;
}

// Each generated setter marks the field dirty only when the value really changes, which spares a
// rebuild on repeated assignments.
#define VANTREL_TEXT_SETTER(Setter, Type, field) \
    void TextField::Setter(Type value) {         \
        if (field != value) {                    \
            field = value;                       \
            mRequiresRedraw = true;              \
        }                                        \
    }

VANTREL_TEXT_SETTER(setFontSize, double, mFontSize)
VANTREL_TEXT_SETTER(setColor, uint32_t, mColor)
VANTREL_TEXT_SETTER(setBold, bool, mBold)
VANTREL_TEXT_SETTER(setItalic, bool, mItalic)
VANTREL_TEXT_SETTER(setUnderline, bool, mUnderline)
VANTREL_TEXT_SETTER(setKerning, bool, mKerning)
VANTREL_TEXT_SETTER(setAutoScale, bool, mAutoScale)
VANTREL_TEXT_SETTER(setAutoSize, const std::string&, mAutoSize)

#undef VANTREL_TEXT_SETTER

void TextField::setHAlign(const std::string& value) {
    // The check comes before anything is stored, so a rejected name leaves the field as it was.
    if (!HAlign::isValid(value)) throw ArgumentError("Invalid horizontal align: " + value);
    if (mHAlign != value) {
        mHAlign = value;
        mRequiresRedraw = true;
    }
}

void TextField::setVAlign(const std::string& value) {
    if (!VAlign::isValid(value)) throw ArgumentError("Invalid vertical align: " + value);
    if (mVAlign != value) {
        mVAlign = value;
        mRequiresRedraw = true;
    }
}

void TextField::setBatchable(bool value) {
    mBatchable = value;
    if (mQuadBatch) mQuadBatch->setBatchable(value);
}

void TextField::setNativeFilters(const std::vector<std::any>& value) {
    if (!mIsRenderedText) throw Error("The TextField.nativeFilters property cannot be used on Bitmap fonts.");
    // std::any values cannot be compared, so even an equal list causes a redraw.
    mNativeFilters = value;
    mRequiresRedraw = true;
}

} // namespace vantrel
