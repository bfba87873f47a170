#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"
#include "engine/utils/NumericProperties.h"

namespace vantrel {

class DisplayObjectContainer;
class FragmentFilter;
class RenderSupport;
class Stage;

// The abstract node of the display tree.
//
// Lifetime: display objects are always owned by std::shared_ptr (make them with std::make_shared);
// a container holds its children, the parent link is non-owning. hitTest and the event chains use
// shared_from_this, so an object that is not owned by a shared_ptr is not found by hit tests.
//
// dispose() is idempotent and safe inside the object's own callbacks: it releases the object's
// resources (subclasses add theirs in onDispose), removes every listener and detaches the object from
// its parent (sending the parent's usual removal events). Containers dispose their children first and
// let them go without events. The memory goes with the last reference.
class DisplayObject : public EventDispatcher,
                      public NumericProperties,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // ---- events (plus the stage's enter-frame registration) ----
    EventListener addEventListener(const std::string& type, EventListener listener) override;
    void removeEventListener(const std::string& type, const EventListener& listener) override;
    void removeEventListeners(const std::string& type = "") override;

    // ---- life cycle ----
    void dispose();
    bool isDisposed() const { return mDisposed; }
    // With a parent: parent->removeChild(this, dispose); without: dispose() when asked.
    void removeFromParent(bool dispose = false);

    // ---- geometry ----
    // The matrix mapping this object's coordinates into targetSpace's (null: the top of this tree).
    // Throws ArgumentError "Object not connected to target" for a target of another tree.
    Matrix& getTransformationMatrix(const DisplayObject* targetSpace, Matrix& result) const;
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const {
        Matrix m;
        return getTransformationMatrix(targetSpace, m);
    }
    // Axis-aligned bounds in targetSpace. Subclasses replace the first form (and should add
    // `using DisplayObject::getBounds;` to keep the second one visible).
    virtual Rectangle& getBounds(const DisplayObject* targetSpace, Rectangle& result) const;
    Rectangle getBounds(const DisplayObject* targetSpace) const {
        Rectangle r;
        return getBounds(targetSpace, r);
    }
    // The object hit at a point in this object's coordinates, or null. With forTouch, invisible or
    // untouchable objects miss.
    virtual std::shared_ptr<DisplayObject> hitTest(const Point& localPoint, bool forTouch = false);
    Point localToGlobal(const Point& localPoint) const;
    Point globalToLocal(const Point& globalPoint) const;

    virtual void render(RenderSupport& support, double parentAlpha);

    // alpha != 0, visible, scaleX != 0 and scaleY != 0 (the stored values).
    bool hasVisibleArea() const { return mAlpha != 0.0 && mVisible && mScaleX != 0.0 && mScaleY != 0.0; }
    // "left"/"center"/"right" and "top"/"center"/"bottom" of the own bounds.
    void alignPivot(const std::string& hAlign = "center", const std::string& vAlign = "center");
    // Engine-internal (containers): throws ArgumentError when value is this object or a descendant.
    void setParent(DisplayObjectContainer* value);

    // The local transformation, rebuilt lazily; the object's own matrix, not a copy.
    const Matrix& transformationMatrix() const;
    // Decomposes a matrix into the placement values (pivot 0).
    virtual void setTransformationMatrix(const Matrix& matrix);

    bool useHandCursor() const { return mUseHandCursor; }
    // While on, every touch event the object receives sets the platform's mouse cursor: the hand
    // ("button") while a touch interacts with the object, the arrow ("auto") once none does (a
    // pointer that leaves the object tells it so).
    virtual void setUseHandCursor(bool value);

    // getBounds(parent)
    Rectangle bounds() const;

    // ---- properties ----
    virtual double width() const;
    virtual void setWidth(double value);
    virtual double height() const;
    virtual void setHeight(double value);
    virtual double x() const { return mX; }
    virtual void setX(double value);
    virtual double y() const { return mY; }
    virtual void setY(double value);
    virtual double pivotX() const { return mPivotX; }
    virtual void setPivotX(double value);
    virtual double pivotY() const { return mPivotY; }
    virtual void setPivotY(double value);
    virtual double scaleX() const { return mScaleX; }
    virtual void setScaleX(double value);
    virtual double scaleY() const { return mScaleY; }
    virtual void setScaleY(double value);
    virtual double skewX() const { return mSkewX; }
    virtual void setSkewX(double value);
    virtual double skewY() const { return mSkewY; }
    virtual void setSkewY(double value);
    virtual double rotation() const { return mRotation; }
    virtual void setRotation(double value);
    virtual double alpha() const { return mAlpha; }
    virtual void setAlpha(double value);
    virtual bool visible() const { return mVisible; }
    virtual void setVisible(bool value) { mVisible = value; }
    virtual bool touchable() const { return mTouchable; }
    virtual void setTouchable(bool value) { mTouchable = value; }
    virtual const std::string& blendMode() const { return *mBlendMode; }
    virtual void setBlendMode(const std::string& value);
    // The mode's stored name (BlendMode::intern), for comparisons by address while drawing.
    const std::string* internedBlendMode() const { return mBlendMode; }
    virtual const std::string& name() const { return mName; }
    virtual void setName(const std::string& value) { mName = value; }
    virtual const std::shared_ptr<FragmentFilter>& filter() const { return mFilter; }
    virtual void setFilter(std::shared_ptr<FragmentFilter> value) { mFilter = std::move(value); }

    void setPosition(double px, double py) { setX(px); setY(py); }
    void setScale(double value) { setScaleX(value); setScaleY(value); }

    DisplayObjectContainer* parent() const { return mParent; }
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* base() const;
    // The ancestor that is a direct child of the stage; null off the stage.
    DisplayObject* root() const;
    // The stage when it is the top of this tree, else null.
    Stage* stage() const;

    // ---- numeric properties by name (x, y, scaleX, scaleY, rotation, alpha, pivotX, pivotY, skewX,
    // skewY, width, height); subclasses add theirs and fall back to these ----
    bool getNumericProperty(const std::string& name, double& out) const override;
    bool setNumericProperty(const std::string& name, double value) override;

    // Engine-internal fast type tests.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual Stage* asStage() { return nullptr; }

    // Shared helpers.
    static double normalizeAngle(double angle);
    static bool isEquivalent(double a, double b, double epsilon = 0.0001) { return a - epsilon < b && a + epsilon > b; }

protected:
    // Releases what the object owns; overrides do their part, then call their base's onDispose.
    // Here: disposes the filter and removes every listener (which ends the enter-frame registration).
    virtual void onDispose();
    // Bubbling along the parent chain, collected before the first listener runs; the chain is held
    // alive for the dispatch.
    void bubbleEvent(Event* event) override;

private:
    friend class DisplayObjectContainer;

    void onTouch(Event* event);
    void addEnterFrameListenerToStage(Event* event = nullptr);
    void removeEnterFrameListenerFromStage(Event* event = nullptr);
    void unregisterEnterFrameStageListeners();
    const DisplayObject* parentObject() const;

    double mX = 0, mY = 0;
    double mPivotX = 0, mPivotY = 0;
    double mScaleX = 1, mScaleY = 1;
    double mSkewX = 0, mSkewY = 0;
    double mRotation = 0;
    double mAlpha = 1;
    bool mVisible = true;
    bool mTouchable = true;
    const std::string* mBlendMode;
    std::string mName;
    bool mUseHandCursor = false;
    DisplayObjectContainer* mParent = nullptr;
    mutable Matrix mTransformationMatrix;
    mutable bool mOrientationChanged = false;
    std::shared_ptr<FragmentFilter> mFilter;
    bool mDisposed = false;
    bool mRemoving = false; // a removal from the parent is under way
};

} // namespace vantrel
