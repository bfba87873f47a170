#pragma once
#include <memory>

namespace vantrel::platform {

class GlContext3D;

// What the OpenGL ES resources of a GlContext3D share: the context that made them, the disposed
// state, and the release of their GL objects. The context releases every live resource when it is
// disposed or lost; a resource released that way, or disposed itself, refuses further use.
class GlResource : public std::enable_shared_from_this<GlResource> {
public:
    virtual ~GlResource() = default;
    GlResource(const GlResource&) = delete;
    GlResource& operator=(const GlResource&) = delete;

    // Disposed itself, or its context is disposed or lost.
    bool disposed() const;
    // The context that made it (for identity checks only; it may be gone).
    const GlContext3D* owner() const { return mOwner; }
    // "The vertex buffer" etc., for messages.
    const char* kind() const { return mKind; }
    // Frees the GL objects; idempotent. The GL context must be current.
    virtual void releaseGl() = 0;

protected:
    GlResource(const std::shared_ptr<GlContext3D>& context, const char* kind);
    // Throws std::runtime_error when the resource or its context is disposed.
    void checkUsable() const;
    // Checks GL errors when the context asks for error checking.
    void checkGl(const char* what) const;
    // Counts bytes handed to GL on the context.
    void noteUpload(size_t bytes) const;
    // Marks the resource disposed and frees its GL objects; idempotent.
    void disposeResource();
    // Whether the context still lives (so its GL objects may be freed).
    bool contextAlive() const;
    // The context that made it, or null once it is gone.
    std::shared_ptr<GlContext3D> context() const { return mContext.lock(); }

private:
    std::weak_ptr<GlContext3D> mContext;
    const GlContext3D* mOwner;
    const char* mKind;
    bool mDisposed = false;
};

} // namespace vantrel::platform
