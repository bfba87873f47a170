/*
 * Ties each resource to its context through a weak reference, so a resource neither keeps the
 * context alive nor breaks when it is gone.
 */
#include "platform/fake/FakeResource.h"

#include "platform/Context3DChecks.h"
#include "platform/fake/FakeContext3D.h"

namespace vantrel::platform {

FakeResource::FakeResource(const std::shared_ptr<FakeContext3D>& context, std::string name)
    : mContext(context), mOwner(context.get()), mName(std::move(name)) {}

bool FakeResource::disposed() const {
    // Locked once, so the context can't vanish between the two tests.
    auto ctx = mContext.lock();
    return mDisposed || !ctx || ctx->isDisposed();
}

bool FakeResource::recording() const {
    auto ctx = mContext.lock();
    return ctx && ctx->recording;
}

void FakeResource::record(const std::string& call) {
    if (auto ctx = mContext.lock(); ctx && ctx->recording) ctx->calls.push_back(mName + "." + call);
}

void FakeResource::checkUsable() const {
    auto ctx = mContext.lock();
    // Tested first, so a lost context is reported ahead of the resource's own disposal.
    if (!ctx || ctx->isDisposed()) throw std::runtime_error(kContextDisposedMessage);
    checkNotDisposed(mDisposed, mName.c_str());
}

void FakeResource::disposeOnce() {
    // Repeated calls return here and record nothing.
    if (mDisposed) return;
    mDisposed = true;
    record("dispose()");
}

} // namespace vantrel::platform
