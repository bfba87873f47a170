/*
 * Passes context requests to a host-supplied handler and turns the host's later answers into
 * events.
 */
#include "platform/Stage3D.h"

#include <stdexcept>

namespace vantrel::platform {

void Stage3D::requestContext3D(const std::string& renderMode, const std::string& profile) {
    if (!mHandler) throw std::runtime_error("This surface cannot create a GPU context");
    mHandler(*this, renderMode, profile);
}

void Stage3D::deliverContext(std::shared_ptr<Context3D> context) {
    // The context is stored before the event goes out, so that listeners can already fetch it
    // through context3D().
    mContext = std::move(context);
    NativeEvent e("context3DCreate");
    dispatchEvent(e);
}

void Stage3D::deliverError(int errorID, const std::string& text) {
    NativeErrorEvent e("error");
    e.errorID = errorID;
    e.text = text;
    dispatchEvent(e);
}

} // namespace vantrel::platform
