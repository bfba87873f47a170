#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pugi {
class xml_document;
}

namespace vantrel::platform {
class BitmapData;
class Sound;
} // namespace vantrel::platform

namespace vantrel {

// A class of assets compiled into the program: named members, each of which makes a fresh instance
// of its asset on every call (a decoded picture, raw bytes, an XML document or a sound). The asset
// manager queues every member under its own name, the constants first, then the variables.
struct EmbeddedAssets {
    using Instance = std::variant<std::monostate, std::shared_ptr<platform::BitmapData>,
                                  std::shared_ptr<std::vector<uint8_t>>, std::shared_ptr<pugi::xml_document>,
                                  std::shared_ptr<platform::Sound>>;

    struct Member {
        std::string name;
        std::function<Instance()> create;
    };

    // The qualified class name ("game::EmbeddedMedia"), for messages.
    std::string qualifiedName;
    std::vector<Member> constants;
    std::vector<Member> variables;
};

} // namespace vantrel
