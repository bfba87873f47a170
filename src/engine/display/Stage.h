#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/EnterFrameEvent.h"

namespace vantrel::platform {
class BitmapData;
}

namespace vantrel {

// The root of the display tree (Part 1.109): a logical size and a background colour; refuses to be
// moved, scaled, rotated, skewed or filtered; keeps the objects that listen for "enterFrame" and sends
// them the frame event. Make it with std::make_shared.
class Stage : public DisplayObjectContainer {
public:
    using DisplayObject::getBounds;

    Stage(int width, int height, uint32_t color = 0);
    ~Stage() override;

    // Sends the frame event (data: passedTime, seconds) to every registered enter-frame listener.
    void advanceTime(double passedTime);

    // The touched object; the stage itself for a point on the stage that hits nothing else
    // (right and bottom edges count as on the stage); null off the stage.
    std::shared_ptr<DisplayObject> hitTest(const Point& localPoint, bool forTouch = false) override;

    // Draws the whole stage into a bitmap (a new one of the back-buffer size when none is given),
    // through the render support's current GPU context. MissingContextError without one.
    std::shared_ptr<platform::BitmapData> drawToBitmapData(std::shared_ptr<platform::BitmapData> destination = nullptr);

    // Engine-internal: objects register themselves while they are on the stage and listen for
    // "enterFrame" (no duplicate test); removal takes the first occurrence.
    void addEnterFrameListener(DisplayObject* listener);
    void removeEnterFrameListener(DisplayObject* listener);
    int numEnterFrameListeners() const { return static_cast<int>(mEnterFrameListeners.size()); }

    void getChildEventListeners(DisplayObject* object, const std::string& eventType,
                                std::vector<std::shared_ptr<DisplayObject>>& listeners) override;

    uint32_t color() const { return mColor; }
    void setColor(uint32_t value) { mColor = value; }
    int stageWidth() const { return mWidth; }
    void setStageWidth(int value) { mWidth = value; }
    int stageHeight() const { return mHeight; }
    void setStageHeight(int value) { mHeight = value; }

    // Refused: IllegalOperationError with the Part's messages.
    void setWidth(double value) override;
    void setHeight(double value) override;
    void setX(double value) override;
    void setY(double value) override;
    void setScaleX(double value) override;
    void setScaleY(double value) override;
    void setRotation(double value) override;
    void setSkewX(double value) override;
    void setSkewY(double value) override;
    void setFilter(std::shared_ptr<FragmentFilter> value) override;

    Stage* asStage() override { return this; }

private:
    struct EnterFrameEntry {
        DisplayObject* object;
        std::weak_ptr<DisplayObject> weak;
    };

    int mWidth;
    int mHeight;
    uint32_t mColor;
    EnterFrameEvent mEnterFrameEvent;
    std::vector<EnterFrameEntry> mEnterFrameListeners;
};

} // namespace vantrel
