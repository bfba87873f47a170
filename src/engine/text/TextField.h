#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

namespace vantrel::platform {
class BitmapData;
class NativeTextField;
struct NativeTextFormat;
} // namespace vantrel::platform

namespace vantrel {

class BitmapFont;
class Event;
class Image;
class Quad;
class QuadBatch;

// A display object that shows a string inside a rectangle. When a bitmap font is registered under
// its font name (at the moment the name is set) the glyphs are quads of one QuadBatch child
// ("composed" text); otherwise the platform's system-font renderer draws the text into a bitmap
// that one Image child shows ("rendered" text).
//
// The field wraps words, aligns the text, can shrink the font until the text fits (autoScale) or
// let its size follow the text (autoSize), can show a one-point border in the text colour, and
// redraws lazily: a change only marks it dirty, and the content is rebuilt at the next render,
// bounds query, textBounds read, "flatten" event or redraw(). Its size is that of its invisible
// hit area (child 0), not of the text.
//
// The bitmap-font registry belongs to the current engine's GPU surface (its context data under
// BITMAP_FONT_DATA_NAME); names are matched without regard to case.
class TextField : public DisplayObjectContainer {
public:
    using DisplayObject::getBounds;
    using Fonts = std::map<std::string, std::shared_ptr<BitmapFont>>;

    static inline const std::string BITMAP_FONT_DATA_NAME = "engine.display.TextField.BitmapFonts";

    TextField(int width, int height, const std::string& text, const std::string& fontName = "Verdana",
              double fontSize = 12, uint32_t color = 0x000000, bool bold = false);
    ~TextField() override;

    Rectangle& getBounds(const DisplayObject* targetSpace, Rectangle& result) const override;
    void render(RenderSupport& support, double parentAlpha) override;
    // Resize the hit area and mark the field dirty (also when unchanged): the text is laid out
    // anew, not stretched.
    void setWidth(double value) override;
    void setHeight(double value) override;

    // Rebuilds the content now if the field is dirty.
    virtual void redraw();
    // The bounds of the drawn text in the field's coordinates (a copy).
    Rectangle textBounds();
    bool isHorizontalAutoSize() const;
    bool isVerticalAutoSize() const;

    const std::string& text() const { return mText; }
    void setText(const std::string& value);
    const std::string& fontName() const { return mFontName; }
    // Choosing between composed and rendered text happens here only: a font registered or
    // unregistered later does not switch a field that already has the name.
    void setFontName(const std::string& value);
    double fontSize() const { return mFontSize; }
    void setFontSize(double value);
    uint32_t color() const { return mColor; }
    void setColor(uint32_t value);
    const std::string& hAlign() const { return mHAlign; }
    // ArgumentError "Invalid horizontal align: <value>" for a name HAlign does not know.
    void setHAlign(const std::string& value);
    const std::string& vAlign() const { return mVAlign; }
    // ArgumentError "Invalid vertical align: <value>".
    void setVAlign(const std::string& value);
    bool border() const { return mBorder != nullptr; }
    void setBorder(bool value);
    bool bold() const { return mBold; }
    void setBold(bool value);
    bool italic() const { return mItalic; }
    void setItalic(bool value);
    bool underline() const { return mUnderline; }
    void setUnderline(bool value);
    bool kerning() const { return mKerning; }
    void setKerning(bool value);
    bool autoScale() const { return mAutoScale; }
    void setAutoScale(bool value);
    const std::string& autoSize() const { return mAutoSize; }
    void setAutoSize(const std::string& value);
    bool batchable() const { return mBatchable; }
    // Takes effect at once on the present quad batch.
    void setBatchable(bool value);
    const std::vector<std::any>& nativeFilters() const { return mNativeFilters; }
    // Filters for rendered text, handed to the platform renderer. Error "The TextField.nativeFilters
    // property cannot be used on Bitmap fonts." on a composed field.
    void setNativeFilters(const std::vector<std::any>& value);

    // The registry of the current engine's surface (a process-wide one while there is no engine).
    // Returns the name as given (the font's own when none is given); stores it lower-cased,
    // replacing a font registered under it.
    static std::string registerBitmapFont(std::shared_ptr<BitmapFont> bitmapFont,
                                          std::optional<std::string> name = std::nullopt);
    static void unregisterBitmapFont(const std::string& name, bool dispose = true);
    static std::shared_ptr<BitmapFont> getBitmapFont(const std::string& name);

    // Read-only views for tests and tools: the content children (null when absent).
    const std::shared_ptr<QuadBatch>& quadBatch() const { return mQuadBatch; }
    const std::shared_ptr<Image>& image() const { return mImage; }
    const std::shared_ptr<DisplayObjectContainer>& borderSprite() const { return mBorder; }
    bool isRenderedText() const { return mIsRenderedText; }
    bool requiresRedraw() const { return mRequiresRedraw; }

protected:
    void onDispose() override;

    // Redraws if dirty, so that flattening an ancestor captures the current content.
    virtual void onFlatten();
    virtual void createRenderedContents();
    // A hook for subclasses to format the native field while it renders the text.
    virtual void formatText(platform::NativeTextField& textField, const platform::NativeTextFormat& textFormat);
    // The text drawn into a new bitmap of back-buffer pixels; resultTextBounds receives the text's
    // bounds in points.
    virtual std::shared_ptr<platform::BitmapData> renderText(double scale, Rectangle& resultTextBounds);
    // Shrinks the native field's text one pixel size at a time until it fits (not below 5).
    virtual void autoScaleNativeTextField(platform::NativeTextField& textField);
    virtual void createComposedContents();
    virtual void updateBorder();

private:
    static Fonts& bitmapFonts();
    static platform::NativeTextField& nativeTextField();
    void assignFontName(const std::string& value);
    void redrawIfDirty() const;

    double mFontSize;
    uint32_t mColor;
    std::string mText;
    std::string mFontName;
    std::string mHAlign = "center";
    std::string mVAlign = "center";
    bool mBold;
    bool mItalic = false;
    bool mUnderline = false;
    bool mAutoScale = false;
    std::string mAutoSize = "none";
    bool mKerning = true;
    std::vector<std::any> mNativeFilters;
    bool mRequiresRedraw = true;
    bool mIsRenderedText = false;
    std::optional<Rectangle> mTextBounds;
    bool mBatchable = false;
    std::shared_ptr<Quad> mHitArea;
    std::shared_ptr<DisplayObjectContainer> mBorder;
    std::shared_ptr<Image> mImage;
    std::shared_ptr<QuadBatch> mQuadBatch;
};

} // namespace vantrel
