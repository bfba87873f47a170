#pragma once
#include <memory>
#include <string>

namespace vantrel::platform {

class FakeContext3D;

// What the fake GPU resources share: a readable name ("texture4"), the context that made them
// (their uploads and disposal are recorded in its calls) and the disposed state.
class FakeResource : public std::enable_shared_from_this<FakeResource> {
public:
    virtual ~FakeResource() = default;
    const std::string& name() const { return mName; }
    // Disposed itself, or its context is disposed or lost.
    bool disposed() const;
    // The context that made it (for identity checks only; it may be gone).
    const FakeContext3D* owner() const { return mOwner; }

protected:
    FakeResource(const std::shared_ptr<FakeContext3D>& context, std::string name);
    // Whether the context writes its calls down (see FakeContext3D::recording).
    bool recording() const;
    // Appends "<name>.<call>" to the context's calls (when it is recording).
    void record(const std::string& call);
    // Throws std::runtime_error when the resource or its context is disposed.
    void checkUsable() const;
    // Marks it disposed and records "<name>.dispose()" the first time.
    void disposeOnce();

private:
    std::weak_ptr<FakeContext3D> mContext;
    const FakeContext3D* mOwner;
    std::string mName;
    bool mDisposed = false;
};

} // namespace vantrel::platform
