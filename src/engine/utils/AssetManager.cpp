/*
 * Reads queued files, folders and embedded members into stores looked up by name. enqueue makes
 * named entries; loadQueue then works them off one at a time in a chain: resume sets a timer,
 * processNext takes an entry, loadRawAsset reads it, file stores it, and resume runs again. Atlas
 * and font descriptors wait in the LoadState until the queue is empty, since they need their
 * pictures first. Callbacks are guarded by a weak handle on mLifetime and by a generation number
 * that purgeQueue and loadQueue raise. Textures loaded this way read their source again after a
 * lost context.
 */
#include "engine/utils/AssetManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/core/Engine.h"
#include "engine/errors/Errors.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/textures/AtfData.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/BitmapData.h"
#include "platform/DecodedMedia.h"
#include "platform/FileLoader.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PictureDecodeError.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/SoundTransform.h"

namespace vantrel {

// Scratch list of getTextures, shared by all managers. It must be empty between calls, because
// getTextureNames appends to what it is given.
std::vector<std::string> AssetManager::sNames;

namespace {

// Per-file tracing written whatever `verbose` says, without the prefix (debug channel).
void debugLine(const std::string& line) { platform::debug(line); }

// An empty prefix matches every text, which is how the default name queries list a whole store.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Appends the matching keys, then sorts the whole of result, entries it held before included. The
// stores need not keep their keys in any useful order, so the sort is what gives callers a stable
// listing.
template <class Store>
std::vector<std::string>& dictionaryKeys(const Store& store, const std::string& prefix,
                                         std::vector<std::string>& result) {
    for (const auto& [key, value] : store)
        if (startsWith(key, prefix)) result.push_back(key);
    std::sort(result.begin(), result.end(), TextureAtlas::compareNamesIgnoringCase);
    return result;
}

// The element name without a namespace prefix.
std::string localName(const pugi::xml_node& node) {
    std::string name = node.name();
    size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// Where an entry comes from, for failure lines.
std::string describe(const AssetManager::RawAsset& asset) {
    if (auto* url = std::get_if<std::string>(&asset)) return "'" + *url + "'";
    if (auto* file = std::get_if<platform::File>(&asset)) return "'" + file->url() + "'";
    if (auto* member = std::get_if<EmbeddedAssets::Member>(&asset)) return "embedded '" + member->name + "'";
    return "embedded assets";
}

// The extension of an address: the text after its last ".", lower-cased and cut at the first "?".
std::string extensionOf(const std::string& url) {
    // Without a dot the whole address counts as the extension, so "png" gives "png".
    // "img/Hero.PNG?v=3" gives "PNG?v=3", then "PNG" after the cut, then "png".
    size_t dot = url.rfind('.');
    std::string ext = dot == std::string::npos ? url : url.substr(dot + 1);
    size_t query = ext.find('?');
    if (query != std::string::npos) ext.resize(query);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Whether an entry's address names a file that can only be XML (a descriptor).
bool isXmlExtension(const AssetManager::RawAsset& asset) {
    // Files are queued by their address (see enqueueWithName), so the string case covers them too.
    // An embedded member has no address and is judged by its content alone.
    const auto* url = std::get_if<std::string>(&asset);
    if (!url) return false;
    const std::string ext = extensionOf(*url);
    return ext == "xml" || ext == "pex" || ext == "fnt";
}

// Whether a folder's name says it stands where a file of a kind the manager reads should be.
bool namesAFile(const std::string& url) {
    static const char* const kinds[] = {"mp3", "png", "jpg", "jpeg", "gif", "xml", "pex", "fnt", "json", "atf"};
    const std::string ext = extensionOf(url);
    // The dot has to be asked for separately: extensionOf returns the whole name when there is
    // none, and a plain folder called "png" would otherwise be taken for a misplaced file.
    return url.find('.') != std::string::npos &&
           std::find(std::begin(kinds), std::end(kinds), ext) != std::end(kinds);
}

std::string atlasText(const TextureAtlas& atlas) {
    const auto& texture = atlas.texture();
    std::string size = texture ? std::to_string(static_cast<int>(texture->nativeWidth())) + "x" +
                                     std::to_string(static_cast<int>(texture->nativeHeight()))
                               : std::string("no texture");
    return "TextureAtlas(" + std::to_string(atlas.getNames().size()) + " regions, " + size + ")";
}

} // namespace

// One load: created by loadQueue, shared by its steps, gone when the last step lets go of it.
struct AssetManager::LoadState {
    // An atlas or font descriptor, held back until the end, with where it came from.
    struct Descriptor {
        XmlDocument xml;
        std::string source;
    };
    // Compared with mLoadGeneration by isCurrent. A state whose number is behind belongs to a
    // purged or replaced load and may no longer store or report anything.
    uint64_t generation = 0;
    ProgressFunction onProgress;
    std::vector<Descriptor> xmls;
    // The queue's length when loadQueue was called. Entries added later do not raise it, so resume
    // has to clamp the ratio worked out from it.
    size_t numElements = 0;
    double currentRatio = 0;
};


// A scale factor of 0 or less means "use the engine's content scale", read once here; a later
// change of the engine's scale does not reach this manager.
AssetManager::AssetManager(double scaleFactor, bool useMipmaps)
    : mScaleFactor(scaleFactor > 0 ? scaleFactor : Engine::contentScaleFactor()), mUseMipMaps(useMipmaps) {}

AssetManager::~AssetManager() {
    // The platform may already be gone when a manager is destroyed late, and then there is no
    // timer service to call. An ID of 0 means that no timer is pending.
    if (mTimeoutID && platform::Platform::exists()) platform::clearTimeout(mTimeoutID);
}

// ---- stores ----------------------------------------------------------------------------------

void AssetManager::dispose() {
    // Entries stay in the stores after this, now pointing at disposed textures; purge is the
    // caller that also empties the stores.
    for (auto& [name, texture] : mTextures)
        if (texture) texture->dispose();
    for (auto& [name, atlas] : mAtlases)
        if (atlas) atlas->dispose();
}

// Textures stored directly win over atlas regions, and among atlases the one added last wins,
// hence the reverse walk. A region yields a new sub-texture on each call, so two calls for the
// same region name do not return the same object.
AssetManager::TexturePtr AssetManager::getTexture(const std::string& name) const {
    auto it = mTextures.find(name);
    if (it != mTextures.end()) return it->second;
    for (auto a = mAtlasOrder.rbegin(); a != mAtlasOrder.rend(); ++a) {
        // mAtlasOrder holds exactly the keys of mAtlases, each once; at() throws if the two ever
        // drift apart. A null atlas can be stored, so it is skipped rather than followed.
        const AtlasPtr& atlas = mAtlases.at(*a);
        if (!atlas) continue;
        if (TexturePtr texture = atlas->getTexture(name)) return texture;
    }
    return nullptr;
}

std::vector<AssetManager::TexturePtr>& AssetManager::getTextures(const std::string& prefix,
                                                                 std::vector<TexturePtr>& result) const {
    // Names are collected first and resolved afterwards, so the textures come out in name order
    // and follow getTexture's precedence. The shared sNames makes this unfit for use from two
    // threads at once.
    getTextureNames(prefix, sNames);
    for (const std::string& name : sNames) result.push_back(getTexture(name));
    sNames.clear();
    return result;
}

std::vector<AssetManager::TexturePtr> AssetManager::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> result;
    return getTextures(prefix, result);
}

std::vector<std::string>& AssetManager::getTextureNames(const std::string& prefix,
                                                        std::vector<std::string>& result) const {
    // The name lists are merged without removing duplicates: a name held by both a texture and an
    // atlas appears twice, and getTextures then resolves both to the direct texture.
    dictionaryKeys(mTextures, prefix, result);
    for (const std::string& name : mAtlasOrder)
        if (const AtlasPtr& atlas = mAtlases.at(name)) atlas->getNames(prefix, result);
    // Needed even though the parts were sorted as they were added: with no atlas it changes
    // nothing, otherwise it settles the final order of the merged list.
    std::sort(result.begin(), result.end(), TextureAtlas::compareNamesIgnoringCase);
    return result;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> result;
    return getTextureNames(prefix, result);
}

namespace {
// Serves every store whose values are shared pointers. An unknown name and a name stored with null
// both come back as null, so callers cannot tell them apart.
template <class Store>
typename Store::mapped_type find(const Store& store, const std::string& name) {
    auto it = store.find(name);
    return it == store.end() ? nullptr : it->second;
}
} // namespace

// Returns null for an unknown sound. A null transform stands for a default-constructed one, so
// callers need not build their own.
std::shared_ptr<platform::SoundChannel> AssetManager::playSound(const std::string& name, double startTime, int loops,
                                                               const platform::SoundTransform* transform) const {
    SoundPtr sound = getSound(name);
    if (!sound) return nullptr;
    return sound->play(startTime, loops, transform ? *transform : platform::SoundTransform());
}

AssetManager::AtlasPtr AssetManager::getTextureAtlas(const std::string& name) const { return find(mAtlases, name); }
AssetManager::SoundPtr AssetManager::getSound(const std::string& name) const { return find(mSounds, name); }
AssetManager::XmlDocument AssetManager::getXml(const std::string& name) const { return find(mXmls, name); }
AssetManager::Object AssetManager::getObject(const std::string& name) const { return find(mObjects, name); }
AssetManager::ByteArray AssetManager::getByteArray(const std::string& name) const {
    return find(mByteArrays, name);
}

std::vector<std::string>& AssetManager::getSoundNames(const std::string& prefix, std::vector<std::string>& r) const {
    return dictionaryKeys(mSounds, prefix, r);
}
std::vector<std::string>& AssetManager::getXmlNames(const std::string& prefix, std::vector<std::string>& r) const {
    return dictionaryKeys(mXmls, prefix, r);
}
std::vector<std::string>& AssetManager::getObjectNames(const std::string& prefix, std::vector<std::string>& r) const {
    return dictionaryKeys(mObjects, prefix, r);
}
std::vector<std::string>& AssetManager::getByteArrayNames(const std::string& prefix,
                                                          std::vector<std::string>& r) const {
    return dictionaryKeys(mByteArrays, prefix, r);
}
std::vector<std::string> AssetManager::getSoundNames(const std::string& prefix) const {
    std::vector<std::string> r;
    return getSoundNames(prefix, r);
}
std::vector<std::string> AssetManager::getXmlNames(const std::string& prefix) const {
    std::vector<std::string> r;
    return getXmlNames(prefix, r);
}
std::vector<std::string> AssetManager::getObjectNames(const std::string& prefix) const {
    std::vector<std::string> r;
    return getObjectNames(prefix, r);
}
std::vector<std::string> AssetManager::getByteArrayNames(const std::string& prefix) const {
    std::vector<std::string> r;
    return getByteArrayNames(prefix, r);
}

void AssetManager::addTexture(const std::string& name, TexturePtr texture) {
    log("Adding texture '" + name + "'");
    auto it = mTextures.find(name);
    if (it != mTextures.end()) {
        if (it->second == texture) {
            debugLine("ALREADY IN TEXTURES");
            debugLine(name + " in mTextures already");
        }
        log("Warning: name was already in use; the previous texture will be replaced.");
    }
    // The texture replaced here is not disposed; the store only lets go of its reference. A caller
    // that wants its GPU memory back must call removeTexture with dispose before adding the new
    // one.
    mTextures[name] = std::move(texture);
}

void AssetManager::addTextureAtlas(const std::string& name, AtlasPtr atlas) {
    log("Adding texture atlas '" + name + "'");
    if (mAtlases.count(name)) {
        log("Warning: name was already in use; the previous atlas will be replaced.");
        // The old position is dropped and the name appended again below, so a replaced atlas also
        // becomes the newest and takes precedence in getTexture. The find cannot miss, since each
        // key of mAtlases has its place in mAtlasOrder.
        mAtlasOrder.erase(std::find(mAtlasOrder.begin(), mAtlasOrder.end(), name));
    }
    mAtlases[name] = std::move(atlas);
    mAtlasOrder.push_back(name);
    const AtlasPtr& stored = mAtlases[name];
    debugLine(" mAtlases[name]: " + (stored ? atlasText(*stored) : std::string("null")));
}

void AssetManager::addSound(const std::string& name, SoundPtr sound) {
    log("Adding sound '" + name + "'");
    if (mSounds.count(name)) log("Warning: name was already in use; the previous sound will be replaced.");
    mSounds[name] = std::move(sound);
}

void AssetManager::addXml(const std::string& name, XmlDocument xml) {
    log("Adding XML '" + name + "'");
    if (mXmls.count(name)) log("Warning: name was already in use; the previous XML will be replaced.");
    mXmls[name] = std::move(xml);
}

void AssetManager::addObject(const std::string& name, Object object) {
    log("Adding object '" + name + "'");
    if (mObjects.count(name)) log("Warning: name was already in use; the previous object will be replaced.");
    mObjects[name] = std::move(object);
}

void AssetManager::addByteArray(const std::string& name, ByteArray bytes) {
    log("Adding byte array '" + name + "'");
    if (mByteArrays.count(name))
        log("Warning: name was already in use; the previous byte array will be replaced.");
    mByteArrays[name] = std::move(bytes);
}

void AssetManager::removeTexture(const std::string& name, bool dispose) {
    log("Removing texture '" + name + "'");
    debugLine("TEXTURE_NAME: " + name);
    auto it = mTextures.find(name);
    if (it == mTextures.end()) return;
    // The pointer is taken out and the entry erased before disposal, so the store never offers a
    // disposed texture. With dispose false only the entry goes, which is how processXmls hands a
    // picture over to an atlas or font.
    TexturePtr texture = std::move(it->second);
    mTextures.erase(it);
    if (dispose && texture) texture->dispose();
}

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
    log("Removing texture atlas '" + name + "'");
    auto it = mAtlases.find(name);
    if (it == mAtlases.end()) return;
    AtlasPtr atlas = std::move(it->second);
    mAtlases.erase(it);
    // Must go together with the erase from mAtlases: a name left behind would make the at() calls
    // of getTexture and getTextureNames throw.
    mAtlasOrder.erase(std::find(mAtlasOrder.begin(), mAtlasOrder.end(), name));
    if (dispose && atlas) atlas->dispose();
}

void AssetManager::removeSound(const std::string& name) {
    log("Removing sound '" + name + "'");
    mSounds.erase(name);
}

void AssetManager::removeXml(const std::string& name, bool dispose) {
    log("Removing xml '" + name + "'");
    auto it = mXmls.find(name);
    if (it == mXmls.end()) return;
    // Empties the document itself, so anyone else holding the shared pointer, or a node of it,
    // loses the content too. With dispose false other holders keep a full document.
    if (dispose && it->second) it->second->reset();
    mXmls.erase(it);
}

void AssetManager::removeObject(const std::string& name) {
    log("Removing object '" + name + "'");
    mObjects.erase(name);
}

void AssetManager::removeByteArray(const std::string& name, bool dispose) {
    log("Removing byte array '" + name + "'");
    auto it = mByteArrays.find(name);
    if (it == mByteArrays.end()) return;
    if (dispose && it->second) {
        // Other holders of the array see it become empty. clear alone would keep the capacity, so
        // shrink_to_fit asks for the memory to be given back.
        it->second->clear();
        it->second->shrink_to_fit();
    }
    mByteArrays.erase(it);
}

void AssetManager::purgeQueue() {
    // A file read already under way is not cancelled. Lowering the flag and raising the generation
    // makes isCurrent fail for it, so its result is dropped when it arrives, and the old load's
    // progress function is not called again.
    mIsLoading = false;
    ++mLoadGeneration;
    mQueue.clear();
    if (mTimeoutID) platform::clearTimeout(mTimeoutID);
    mTimeoutID = 0;
}

void AssetManager::purge() {
    log("Purging all assets, emptying queue");
    // The queue goes first, so that no running load can refill the stores. dispose has to come
    // before the clears, because it finds the textures through the stores.
    purgeQueue();
    dispose();
    mTextures.clear();
    mAtlases.clear();
    mAtlasOrder.clear();
    mSounds.clear();
    mXmls.clear();
    mObjects.clear();
    mByteArrays.clear();
}

// ---- naming ----------------------------------------------------------------------------------

std::string AssetManager::getName(const RawAsset& rawAsset) {
    if (auto* url = std::get_if<std::string>(&rawAsset)) return getName(*url);
    // A File is named by its own name, not by its address. Embedded objects have neither, so they
    // end in the error below unless enqueueWithName was given a name for them.
    if (auto* file = std::get_if<platform::File>(&rawAsset)) return getName(file->name());
    std::string type = "EmbeddedAssets::Member";
    if (auto* assets = std::get_if<std::shared_ptr<const EmbeddedAssets>>(&rawAsset); assets && *assets)
        type = (*assets)->qualifiedName;
    throw ArgumentError("Cannot extract names for objects of type '" + type + "'");
}

std::string AssetManager::getName(const std::string& url) {
    std::string text;
    text.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        // Only "%20" is decoded; other escapes stay as they are. Near the end of the text compare
        // looks at fewer than three characters and simply does not match. The loop's own step
        // supplies the third character of the jump.
        if (url.compare(i, 3, "%20") == 0) {
            text += ' ';
            i += 2;
        } else {
            text += url[i];
        }
    }

    // The match of "(.*[\\/])?(.+)(\.\w{1,4})", first from the left, greedy: within the first line
    // that holds one, the name ends at the last "." followed by a word character (with at least one
    // character before it), and starts after the last slash or backslash at least two characters
    // before that dot. "." does not cross line terminators (LF, CR, U+2028, U+2029).
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // Length in bytes of the line terminator at i, or 0 if there is none. U+2028 and U+2029 take
    // three bytes in UTF-8 (E2 80 A8 and E2 80 A9), so the caller must skip that many.
    auto terminatorLength = [&](size_t i) -> size_t {
        if (text[i] == '\n' || text[i] == '\r') return 1;
        if (static_cast<unsigned char>(text[i]) == 0xE2 && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
            return 3;
        return 0;
    };
    // Lines are tried in turn until one holds a usable name. For "img/walk%2001.tar.png" the text
    // is "img/walk 01.tar.png", the dot found is the one before "png", the start lies after the
    // slash, and the result is "walk 01.tar".
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        size_t lineEnd = lineStart;
        while (lineEnd < text.size() && terminatorLength(lineEnd) == 0) ++lineEnd;
        size_t dot = std::string::npos;
        // Searching from the right finds the last dot first. The bound keeps j at lineStart + 1 or
        // above, so ".png" alone has no name. A trailing dot is passed over: "photo.v2." gives
        // "photo".
        for (size_t j = lineEnd; j-- > lineStart + 1;) {
            if (text[j] == '.' && j + 1 < lineEnd && isWord(text[j + 1])) {
                dot = j;
                break;
            }
        }
        if (dot != std::string::npos) {
            size_t start = lineStart;
            // The first k tested is dot - 2, which leaves at least one character for the name:
            // "dir/x/.png" gives "x/", not an empty name. Since dot is at least lineStart + 1, dot
            // - 1 cannot wrap below zero.
            for (size_t k = dot - 1; k-- > lineStart;) {
                if (text[k] == '/' || text[k] == '\\') {
                    start = k + 1;
                    break;
                }
            }
            return text.substr(start, dot - start);
        }
        if (lineEnd >= text.size()) break;
        lineStart = lineEnd + terminatorLength(lineEnd);
    }
    throw ArgumentError("Could not extract name from String '" + url + "'");
}

bool AssetManager::byteArrayStartsWith(const Bytes& bytes, char c) {
    size_t start = 0;
    const size_t n = bytes.size();
    auto at = [&](size_t i, uint8_t v) { return i < n && bytes[i] == v; };
    // A byte-order mark is passed over: four bytes for UTF-32, three for UTF-8, two for UTF-16.
    // UTF-32 is tested first because its little-endian mark begins with the UTF-16 mark FF FE.
    if ((at(0, 0x00) && at(1, 0x00) && at(2, 0xFE) && at(3, 0xFF)) ||
        (at(0, 0xFF) && at(1, 0xFE) && at(2, 0x00) && at(3, 0x00)))
        start = 4;
    else if (at(0, 0xEF) && at(1, 0xBB) && at(2, 0xBF))
        start = 3;
    else if ((at(0, 0xFE) && at(1, 0xFF)) || (at(0, 0xFF) && at(1, 0xFE)))
        start = 2;
    for (size_t i = start; i < n; ++i) {
        uint8_t b = bytes[i];
        // Zero bytes are skipped along with LF, CR and space, so wide encodings work: in FE FF 00
        // 7B the search starts at 2, passes the 00 and finds "{". The first other byte decides the
        // answer.
        if (b == 0 || b == 10 || b == 13 || b == 32) continue;
        return b == static_cast<uint8_t>(c);
    }
    return false;
}

void AssetManager::log(const std::string& message) const {
    if (mVerbose) platform::debug("[AssetManager] " + message);
}

// Unlike log, this is written whatever mVerbose says; failures that are swallowed to keep a load
// going show up only here.
void AssetManager::logError(const std::string& message) const { platform::log("[AssetManager] " + message); }

// ---- queue -----------------------------------------------------------------------------------

void AssetManager::enqueue(const std::vector<RawAsset>& assets) {
    for (const RawAsset& asset : assets) enqueue(asset);
}

void AssetManager::enqueue(const RawAsset& asset) {
    if (auto* assets = std::get_if<std::shared_ptr<const EmbeddedAssets>>(&asset)) {
        if (!*assets) {
            logError("Ignoring unsupported asset type: null");
            return;
        }
        const std::string& qualified = (*assets)->qualifiedName;
        // Only the log line uses the short name: "game::Assets" is logged as "Assets". A name
        // without "::" is logged whole.
        size_t sep = qualified.rfind("::");
        log("Looking for static embedded assets in '" +
            (sep == std::string::npos ? qualified : qualified.substr(sep + 2)) + "'");
        for (const auto& member : (*assets)->constants) enqueueWithName(member, member.name);
        for (const auto& member : (*assets)->variables) enqueueWithName(member, member.name);
    } else if (auto* member = std::get_if<EmbeddedAssets::Member>(&asset)) {
        enqueueWithName(*member, member->name);
    } else if (auto* file = std::get_if<platform::File>(&asset)) {
        debugLine("RAW ASSET 1: " + file->toString());
        // A missing file is logged and left out rather than thrown, so the other assets of the
        // same call are still queued. Hidden files and folders are passed over without a log line.
        if (!file->exists()) {
            debugLine("NOT FOUND");
            logError("File or directory not found: '" + file->url() + "'");
        } else if (!file->isHidden()) {
            if (file->isDirectory() && namesAFile(file->name())) {
                logError("'" + file->url() + "' is a folder, not a file: skipped");
            } else if (file->isDirectory()) {
                // Each entry goes through enqueue again, so subfolders are followed to any depth
                // and the checks for hidden and misnamed entries apply at each level.
                for (const platform::File& entry : file->getDirectoryListing()) enqueue(entry);
            } else {
                enqueueWithName(*file);
            }
        }
    } else if (auto* url = std::get_if<std::string>(&asset)) {
        debugLine("RAW ASSET 3: " + *url);
        enqueueWithName(*url);
    }
}

std::string AssetManager::enqueueWithName(const RawAsset& rawAsset, const std::string& givenName) {
    RawAsset asset = rawAsset;
    // The queue keeps a file's address in place of the File, so the later steps that look at
    // extensions have a string to work on. The name is still taken from rawAsset; if getName
    // throws, nothing has been queued.
    if (auto* file = std::get_if<platform::File>(&rawAsset)) asset = file->url();
    std::string name = givenName.empty() ? getName(rawAsset) : givenName;
    log("Enqueuing '" + name + "'");
    mQueue.push_back({name, std::move(asset)});
    debugLine("ENQUE NAME: " + name);
    // Recorded when an entry is queued, not when it has been read, so a name here does not prove
    // that its asset arrived.
    Loaded[name] = name;
    return name;
}

void AssetManager::loadQueue(ProgressFunction onProgress) {
    if (!Engine::context()) throw Error("The Engine instance needs to be ready before textures can be loaded.");
    if (mIsLoading) throw Error("The queue is already being processed");
    auto state = std::make_shared<LoadState>();
    // A fresh number for each load, so callbacks left from an earlier one fail isCurrent even
    // though mIsLoading is true again.
    state->generation = ++mLoadGeneration;
    state->onProgress = std::move(onProgress);
    state->numElements = mQueue.size();
    state->currentRatio = 0;
    mIsLoading = true;
    // With an empty queue, resume finishes at once: the flag is lowered and onProgress receives
    // 1.0 before loadQueue returns.
    resume(state);
}

bool AssetManager::isCurrent(const LoadState& state) const {
    return mIsLoading && state.generation == mLoadGeneration;
}

// Runs at the start and after each entry: it either schedules the next entry or finishes the load.
// With 4 elements at the start and 3 still queued, the ratio is 1 - 3/4 = 0.25; with 5 queued
// because more were added, -0.25 is raised to 0.
void AssetManager::resume(const std::shared_ptr<LoadState>& state) {
    if (!isCurrent(*state)) return;
    const bool more = !mQueue.empty();
    if (more) {
        // Entries queued while loading join this load; the ratio then stays at 0 until it catches up.
        double ratio = state->numElements ? 1.0 - double(mQueue.size()) / double(state->numElements) : 0.0;
        state->currentRatio = std::max(0.0, ratio);
        // The timer's function holds a plain this, so it checks this handle first: once the
        // manager is gone the lock fails and nothing is touched.
        std::weak_ptr<int> alive = mLifetime;
        mTimeoutID = platform::setTimeout(
            [this, alive, state] {
                if (alive.lock()) processNext(state);
            },
            1);
    } else {
        state->currentRatio = 1.0;
        // Descriptors are handled while mIsLoading is still true, so a loadQueue call made
        // meanwhile is refused instead of starting a second load over half-filled stores.
        processXmls(*state);
        mIsLoading = false;
        mTimeoutID = 0;
    }
    // Called last, with the flag already lowered at the end of a load, so a progress function that
    // receives 1.0 may queue more and call loadQueue again.
    if (state->onProgress) state->onProgress(state->currentRatio);
}

void AssetManager::processNext(const std::shared_ptr<LoadState>& state) {
    if (!isCurrent(*state) || mQueue.empty()) return;
    // Entries are taken from the back: after queuing a, b, c, the order of loading is c, b, a. Of
    // two entries of the same kind and name, the one queued first is therefore stored last and
    // stays.
    QueueEntry entry = std::move(mQueue.back());
    mQueue.pop_back();
    if (mTimeoutID) platform::clearTimeout(mTimeoutID);
    mTimeoutID = 0;
    processRawAsset(state, entry);
}

void AssetManager::processRawAsset(const std::shared_ptr<LoadState>& state, const QueueEntry& entry) {
    // The fraction of the current file read; kept below the ratio the end of the entry reports.
    ProgressFunction progress = [this, state](double ratio) {
        if (!isCurrent(*state) || !state->onProgress || state->numElements == 0) return;
        // With 4 elements, a current ratio of 0.25 and half the file read, this reports 0.25 +
        // 0.25 * 0.5 * 0.99 = 0.37375. A fully read file gives 0.4975, just under the 0.5 that
        // resume reports next.
        state->onProgress(state->currentRatio + (1.0 / double(state->numElements)) * std::min(1.0, ratio) * 0.99);
    };
    // The entry is copied because the caller's is gone by the time a read completes. No lifetime
    // check is needed inside: loadRawAsset locks the handle before each call of onComplete.
    loadRawAsset(entry.name, entry.asset, progress, [this, state, entry](LoadedAsset asset) {
        // A purge or a newer load since this entry started: file nothing.
        if (isCurrent(*state)) file(state, entry, std::move(asset));
        resume(state);
    });
}

// Stores a loaded asset according to its type; a null pointer or an empty asset stores nothing.
// Exceptions are logged and end here, so one bad entry cannot keep resume from running and stall
// the load.
void AssetManager::file(const std::shared_ptr<LoadState>& state, const QueueEntry& entry, LoadedAsset asset) {
    const std::string& name = entry.name;
    try {
        if (auto* sound = std::get_if<SoundPtr>(&asset)) {
            if (*sound) addSound(name, *sound);
        } else if (auto* bitmap = std::get_if<std::shared_ptr<platform::BitmapData>>(&asset)) {
            if (*bitmap) {
                TexturePtr texture = Texture::fromBitmap(*bitmap, mUseMipMaps, false, mScaleFactor, "bgra");
                // The source, not the picture, is kept for a restore, so the pixels can be
                // released on the next line and read again when needed.
                setRestore(texture, name, entry.asset);
                bitmap->reset(); // the pixels live on the GPU now
                addTexture(name, texture);
            }
        } else if (auto* bytes = std::get_if<ByteArray>(&asset)) {
            if (*bytes) fileBytes(state, entry, *bytes);
        } else if (auto* xml = std::get_if<XmlDocument>(&asset)) {
            if (*xml) fileXml(state, entry, *xml);
        }
    } catch (const std::exception& e) {
        logError("Cannot use " + describe(entry.asset) + ": " + e.what());
    }
}

void AssetManager::fileBytes(const std::shared_ptr<LoadState>& state, const QueueEntry& entry,
                             const ByteArray& bytes) {
    const std::string& name = entry.name;
    // The content decides, in a fixed order: ATF texture, JSON, XML, and plain bytes for the rest.
    // A file named as XML skips the JSON test, so one that starts with "{" is reported as broken
    // XML and not stored as an object.
    if (AtfData::isAtfData(*bytes)) {
        // Uploaded at once, so the entry cannot wait on an upload that never ends.
        TexturePtr texture = Texture::fromAtfData(bytes, mScaleFactor, mUseMipMaps, nullptr);
        setRestore(texture, name, entry.asset);
        addTexture(name, texture);
    } else if (!isXmlExtension(entry.asset) && (byteArrayStartsWith(*bytes, '{') || byteArrayStartsWith(*bytes, '['))) {
        auto begin = bytes->begin();
        if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) begin += 3;
        // The last argument turns exceptions off: a syntax error yields a discarded value, which
        // the check below reports with the source's name.
        nlohmann::json value = nlohmann::json::parse(begin, bytes->end(), nullptr, false);
        if (value.is_discarded()) {
            logError("Cannot parse JSON in " + describe(entry.asset) + "; skipped");
            return;
        }
        addObject(name, std::make_shared<nlohmann::json>(std::move(value)));
    } else if (byteArrayStartsWith(*bytes, '<') || isXmlExtension(entry.asset)) {
        // A descriptor's file that is not XML is a media fault, not bytes to keep.
        auto doc = std::make_shared<pugi::xml_document>();
        // load_buffer parses a copy of the bytes, so the document does not depend on how long the
        // array lives.
        pugi::xml_parse_result result = doc->load_buffer(bytes->data(), bytes->size());
        if (!result || !doc->document_element()) {
            logError("Cannot parse XML in " + describe(entry.asset) + " (" +
                     (result ? std::string("no root element") : std::string(result.description())) +
                     " at byte " + std::to_string(result.offset) + "); skipped");
            return;
        }
        fileXml(state, entry, doc);
    } else {
        addByteArray(name, bytes);
    }
}

void AssetManager::fileXml(const std::shared_ptr<LoadState>& state, const QueueEntry& entry, const XmlDocument& xml) {
    std::string root = localName(xml->document_element());
    // Descriptors are held back because the picture they name may still be in the queue. The
    // source is put into words now, since the entry is no longer at hand when processXmls logs.
    // Other XML is stored straight away under the entry's name.
    if (root == "TextureAtlas" || root == "font")
        state->xmls.push_back({xml, describe(entry.asset)});
    else
        addXml(entry.name, xml);
}

void AssetManager::processXmls(LoadState& state) {
    // Atlases go first because a font's picture may be a region of an atlas, which getTexture
    // finds only once that atlas is stored. Within each kind the order of arrival is kept.
    std::stable_partition(state.xmls.begin(), state.xmls.end(), [](const LoadState::Descriptor& d) {
        return localName(d.xml->document_element()) == "TextureAtlas";
    });
    for (LoadState::Descriptor& descriptor : state.xmls) {
        XmlDocument& doc = descriptor.xml;
        const std::string& source = descriptor.source;
        pugi::xml_node root = doc->document_element();
        const std::string rootName = localName(root);
        const bool atlas = rootName == "TextureAtlas";
        // The picture the descriptor names.
        const std::string picture = atlas ? root.attribute("imagePath").value()
                                          : root.child("pages").child("page").attribute("file").value();
        // Each descriptor has its own try block: a picture name without an extension makes getName
        // throw, and the descriptors after it must still be handled.
        try {
            if (picture.empty()) {
                logError(std::string("Cannot create ") + (atlas ? "atlas" : "bitmap font") + " from " + source +
                         ": it names no picture (" + (atlas ? "imagePath" : "page file") + ")");
            } else if (atlas) {
                // The descriptor's picture path is reduced as a queued address is, so
                // "../img/ui.png" looks for the texture "ui". A picture queued under a different
                // given name is not found.
                std::string name = getName(picture);
                if (TexturePtr texture = getTexture(name)) {
                    addTextureAtlas(name, std::make_shared<TextureAtlas>(texture, root, source));
                    // The atlas now draws from this texture, so it leaves the store undisposed.
                    // Left there, it would hide a region of the same name. A later descriptor
                    // naming the same picture finds it only if an atlas has a region so called.
                    removeTexture(name, false);
                } else {
                    logError("Cannot create atlas from " + source + ": texture '" + name + "' is missing.");
                }
            } else {
                std::string name = getName(picture);
                if (TexturePtr texture = getTexture(name)) {
                    log("Adding bitmap font '" + name + "'");
                    TextField::registerBitmapFont(std::make_shared<BitmapFont>(texture, root, source), name);
                    removeTexture(name, false);
                } else {
                    logError("Cannot create bitmap font from " + source + ": texture '" + name + "' is missing.");
                }
            }
        } catch (const std::exception& e) {
            logError("Cannot use the " + std::string(atlas ? "atlas" : "font") + " descriptor " + source + ": " +
                     e.what());
        }
        // Frees the parsed tree, and root with it. The atlas and the font must therefore have read
        // what they need in their constructors and may not hold on to the node.
        doc->reset();
    }
    state.xmls.clear();
}

// Reads one asset and answers through onComplete, with an empty asset on failure; the load
// advances only when that answer comes. Errors are logged here, where the cause is known. If the
// manager is gone, onComplete is not called.
void AssetManager::loadRawAsset(const std::string& name, const RawAsset& rawAsset, ProgressFunction onProgress,
                                std::function<void(LoadedAsset)> onComplete) {
    std::weak_ptr<int> alive = mLifetime;
    if (auto* member = std::get_if<EmbeddedAssets::Member>(&rawAsset)) {
        // The member is created in a timer's callback, so its answer cannot arrive before this
        // function has returned, as a caller would expect of a file read.
        platform::setTimeout(
            [this, alive, member = *member, onComplete] {
                if (!alive.lock()) return;
                LoadedAsset instance;
                try {
                    if (member.create) instance = member.create();
                } catch (const std::exception& e) {
                    logError("Cannot create embedded '" + member.name + "': " + e.what());
                    instance = {};
                }
                // Stands outside the try block, so that an exception from the caller's function is
                // not logged as a failure to create the member.
                onComplete(std::move(instance));
            },
            1);
        return;
    }
    const std::string* urlPtr = std::get_if<std::string>(&rawAsset);
    std::string url = urlPtr ? *urlPtr : std::string();
    if (auto* file = std::get_if<platform::File>(&rawAsset)) url = file->url();
    if (url.empty()) {
        // Nothing that can be read (a whole class of embedded assets queued by hand).
        logError("Ignoring unsupported asset type: " + describe(rawAsset));
        platform::setTimeout(
            [alive, onComplete] {
                if (alive.lock()) onComplete({});
            },
            1);
        return;
    }

    const std::string extension = extensionOf(url);
    platform::FileLoader::load(
        url,
        [this, alive, url, extension, onComplete](std::shared_ptr<platform::FileLoader::Bytes> bytes) {
            if (!alive.lock()) return;
            LoadedAsset result;
            // Sounds and pictures are recognised by extension and decoded here. Anything else
            // passes on as raw bytes, which fileBytes then sorts by content. A failed decode
            // leaves result empty.
            if (extension == "mp3") {
                try {
                    result = platform::DecodedMedia::sound(*bytes);
                } catch (const std::exception& e) {
                    logError("Cannot decode sound '" + url + "': " + e.what());
                }
            } else if (extension == "jpg" || extension == "jpeg" || extension == "png" || extension == "gif") {
                try {
                    result = platform::DecodedMedia::picture(*bytes);
                } catch (const platform::PictureDecodeError& e) {
                    logError("Cannot decode picture '" + url + "': " + e.reason());
                } catch (const std::exception& e) {
                    logError("Cannot decode picture '" + url + "': " + e.what());
                }
            } else {
                result = std::move(bytes);
            }
            onComplete(std::move(result));
        },
        [this, alive, onComplete](const std::string& message) {
            if (!alive.lock()) return;
            logError("IO error: " + message);
            onComplete({});
        },
        [alive, onProgress](uint64_t loaded, uint64_t total) {
            // A total of 0 would mean dividing by zero, so no progress is reported then.
            // onProgress itself may be empty, as it is when restoreTexture calls.
            if (alive.lock() && onProgress && total > 0) onProgress(double(loaded) / double(total));
        });
}

// ---- restoration after a lost context ---------------------------------------------------------

void AssetManager::setRestore(const TexturePtr& texture, const std::string& name, const RawAsset& rawAsset) {
    if (!texture || !texture->root()) return;
    std::weak_ptr<int> alive = mLifetime;
    // The callback is stored with the texture's root, so a strong pointer in it could keep the
    // texture alive for good. The weak one lets the texture go as soon as its users do.
    std::weak_ptr<Texture> weakTexture = texture;
    texture->root()->setOnRestore([this, alive, weakTexture, name, rawAsset] {
        if (alive.lock()) restoreTexture(weakTexture, name, rawAsset);
    });
}

void AssetManager::restoreTexture(const std::weak_ptr<Texture>& weakTexture, const std::string& name,
                                  const RawAsset& rawAsset) {
    // Counted before the read starts. When several textures are lost together, the callbacks that
    // have run have all been counted by the time the first asynchronous answer arrives.
    ++mNumLostTextures;
    loadRawAsset(name, rawAsset, nullptr, [this, weakTexture](LoadedAsset asset) {
        // The texture may have been released during the read, so it is locked again here and held
        // until its upload is finished.
        TexturePtr texture = weakTexture.lock();
        try {
            if (!texture || !texture->root()) {
                // The texture went while its file was read: nothing to fill.
            } else if (auto* bitmap = std::get_if<std::shared_ptr<platform::BitmapData>>(&asset); bitmap && *bitmap) {
                texture->root()->uploadBitmapData(**bitmap);
            } else if (auto* bytes = std::get_if<ByteArray>(&asset); bytes && *bytes && AtfData::isAtfData(**bytes)) {
                texture->root()->uploadAtfData(**bytes, 0, false);
            } else {
                logError("Texture restoration failed: no picture data could be read again");
            }
        } catch (const std::exception& e) {
            logError(std::string("Texture restoration failed: ") + e.what());
        }
        // Failures and vanished textures count as well, otherwise the two numbers would never meet
        // and the event would not be sent. With three lost, the counts run 3 and 1, 3 and 2, 3 and
        // 3, and only the last sends it. Neither is reset here.
        ++mNumRestoredTextures;
        if (mNumLostTextures == mNumRestoredTextures) dispatchEventWith(TEXTURES_RESTORED);
    });
}

} // namespace vantrel
