/*
 * Tracks whether a GL resource may still be used or freed, holding its context weakly so that the
 * resource does not keep it alive and stops being usable once the context is gone or disposed.
 */
#include "platform/sdl/GlResource.h"

#include <stdexcept>
#include <string>

#include "platform/Context3DChecks.h"
#include "platform/sdl/GlContext3D.h"
#include "platform/sdl/GlUtil.h"

namespace vantrel::platform {

GlResource::GlResource(const std::shared_ptr<GlContext3D>& context, const char* kind)
    : mContext(context), mOwner(context.get()), mKind(kind) {}

bool GlResource::contextAlive() const {
    auto ctx = mContext.lock();
    return ctx && !ctx->isDisposed();
}

bool GlResource::disposed() const { return mDisposed || !contextAlive(); }

void GlResource::checkUsable() const {
    if (!contextAlive()) throw std::runtime_error(kContextDisposedMessage);
    checkNotDisposed(mDisposed, mKind);
}

void GlResource::checkGl(const char* what) const {
    auto ctx = mContext.lock();
    if (ctx && ctx->enableErrorChecking()) throwOnGlError(what);
}

void GlResource::noteUpload(size_t bytes) const {
    if (auto ctx = mContext.lock()) ctx->noteBytesUploaded(bytes);
}

void GlResource::disposeResource() {
    if (mDisposed) return;
    // Set before the release, so a repeated call returns early even when the context is gone and
    // nothing is freed.
    mDisposed = true;
    if (contextAlive()) releaseGl();
}

} // namespace vantrel::platform
