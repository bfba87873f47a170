#include "platform/NativeDisplay.h"

#include <algorithm>
#include <sstream>

namespace vantrel::platform {

void NativeDisplayObject::addChild(std::shared_ptr<NativeDisplayObject> child) {
    if (!child) return;
    if (child->mParent) child->mParent->removeChild(child.get());
    child->mParent = this;
    mChildren.push_back(std::move(child));
}

void NativeDisplayObject::removeChild(const NativeDisplayObject* child) {
    auto it = std::find_if(mChildren.begin(), mChildren.end(), [&](auto& c) { return c.get() == child; });
    if (it == mChildren.end()) return;
    (*it)->mParent = nullptr;
    mChildren.erase(it);
}

std::vector<std::string> NativeTextField::lines() const {
    std::vector<std::string> out;
    const double charW = size * 0.6;
    const size_t perLine = wordWrap ? std::max<size_t>(1, size_t((width - 4) / charW)) : size_t(-1);
    std::istringstream paragraphs(text);
    std::string para;
    while (std::getline(paragraphs, para)) {
        std::istringstream words(para);
        std::string word, line;
        while (words >> word) {
            if (!line.empty() && line.size() + 1 + word.size() > perLine) {
                out.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        out.push_back(line);
    }
    return out;
}

void NativeTextField::layout() {
    auto ls = lines();
    const double lineH = size * 1.2;
    height = double(ls.size()) * lineH + 4;
    if (autoSize != "none" && !wordWrap) {
        size_t longest = 0;
        for (auto& l : ls) longest = std::max(longest, l.size());
        width = double(longest) * size * 0.6 + 4;
    }
}

} // namespace vantrel::platform
