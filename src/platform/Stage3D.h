#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/NativeEvent.h"

namespace vantrel::platform {

class Context3D;

// A GPU surface of the native stage. requestContext3D is asynchronous: it ends in a
// "context3DCreate" event (the context is then in context3D()) or an "error" event
// (NativeErrorEvent; 3702 means no GPU context is available). After a context loss the host
// dispatches "context3DCreate" again with a new context.
class Stage3D : public NativeEventDispatcher {
public:
    // The factory does the host's work: it makes the context (or throws) and arranges for the
    // events to arrive later on the main thread through deliverContext / deliverError.
    using RequestHandler = std::function<void(Stage3D&, const std::string& renderMode, const std::string& profile)>;

    explicit Stage3D(RequestHandler handler = {}) : mHandler(std::move(handler)) {}

    std::shared_ptr<Context3D> context3D() const { return mContext; }
    void requestContext3D(const std::string& renderMode = "auto", const std::string& profile = "baseline");

    double x = 0, y = 0;
    bool visible = true;

    // Host side: install a new context and dispatch "context3DCreate".
    void deliverContext(std::shared_ptr<Context3D> context);
    // Host side: dispatch an "error" event.
    void deliverError(int errorID, const std::string& text);
    void setRequestHandler(RequestHandler handler) { mHandler = std::move(handler); }

private:
    RequestHandler mHandler;
    std::shared_ptr<Context3D> mContext;
};

} // namespace vantrel::platform
