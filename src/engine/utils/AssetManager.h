#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/events/EventDispatcher.h"
#include "engine/utils/EmbeddedAssets.h"
#include "platform/File.h"
#include "platform/TimerQueue.h"

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace vantrel::platform {
class SoundChannel;
struct SoundTransform;
} // namespace vantrel::platform

namespace vantrel {

class Texture;
class TextureAtlas;

// The registry of loaded assets and the loader of pictures, atlases, fonts, sounds, XML, JSON and
// other files.
//
// Every asset is stored under a name taken from its file name without folder and extension
// (getName). Files are queued with enqueue and loaded with loadQueue: one entry at a time, the entry
// queued last first, each started by a 1 ms timer and finished on the main loop between frames.
// The kind of a file is told by its extension (mp3; png, jpg, jpeg, gif), then by its first
// meaningful byte: JSON ("{" or "["), XML ("<"; atlas and font descriptors by their root element),
// compressed-texture data, or raw bytes. Atlases and fonts are built after every file has arrived.
// The progress function gets ratios from 0 to 1; 1 comes exactly once, as the last report.
//
// Files that cannot be read, decoded or parsed are logged with their address (whatever `verbose`
// says) and skipped: the load goes on and still ends with 1. So are a descriptor file (".xml",
// ".pex", ".fnt") that is not XML, a folder standing where a media file should be, and faults of an
// atlas or font descriptor (each line names the descriptor's file). Textures made here read their file
// again after a lost GPU context; "texturesRestored" is dispatched when every restoration has ended.
class AssetManager : public EventDispatcher {
public:
    using Bytes = std::vector<uint8_t>;
    using ByteArray = std::shared_ptr<Bytes>;
    using XmlDocument = std::shared_ptr<pugi::xml_document>;
    using Object = std::shared_ptr<nlohmann::json>;
    using SoundPtr = std::shared_ptr<platform::Sound>;
    using TexturePtr = std::shared_ptr<Texture>;
    using AtlasPtr = std::shared_ptr<TextureAtlas>;
    using ProgressFunction = std::function<void(double ratio)>;

    // What can be queued: an address or path, a file reference (a folder adds its files), a class of
    // embedded assets, or one member of such a class.
    using RawAsset = std::variant<std::string, platform::File, std::shared_ptr<const EmbeddedAssets>,
                                  EmbeddedAssets::Member>;
    struct QueueEntry {
        std::string name;
        RawAsset asset; // an address, or an embedded member
    };

    // What reading one entry delivers (null after a failure).
    using LoadedAsset = EmbeddedAssets::Instance;

    static inline const std::string TEXTURES_RESTORED = "texturesRestored";

    // A scale factor of 0 or less takes the engine's content scale factor.
    explicit AssetManager(double scaleFactor = 1, bool useMipmaps = false);
    ~AssetManager() override;

    // Every name ever queued, as key and value.
    std::map<std::string, std::string> Loaded;

    // ---- stores ----
    // Disposes every texture, then every atlas; the entries stay.
    virtual void dispose();

    // The loose texture of that name, else the first atlas region of that name (the newest atlas
    // first), else null.
    TexturePtr getTexture(const std::string& name) const;
    // The textures whose names start with prefix, in case-insensitive name order, appended to result.
    std::vector<TexturePtr>& getTextures(const std::string& prefix, std::vector<TexturePtr>& result) const;
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    // Names of loose textures and atlas regions starting with prefix, appended to result; the whole
    // vector is then sorted case-insensitively.
    std::vector<std::string>& getTextureNames(const std::string& prefix, std::vector<std::string>& result) const;
    std::vector<std::string> getTextureNames(const std::string& prefix = "") const;

    AtlasPtr getTextureAtlas(const std::string& name) const;
    SoundPtr getSound(const std::string& name) const;
    XmlDocument getXml(const std::string& name) const;
    Object getObject(const std::string& name) const;
    ByteArray getByteArray(const std::string& name) const;
    // Plays the sound of that name (see platform::Sound::play); null when there is none.
    std::shared_ptr<platform::SoundChannel> playSound(const std::string& name, double startTime = 0, int loops = 0,
                                                      const platform::SoundTransform* transform = nullptr) const;

    std::vector<std::string> getSoundNames(const std::string& prefix = "") const;
    std::vector<std::string> getXmlNames(const std::string& prefix = "") const;
    std::vector<std::string> getObjectNames(const std::string& prefix = "") const;
    std::vector<std::string> getByteArrayNames(const std::string& prefix = "") const;
    std::vector<std::string>& getSoundNames(const std::string& prefix, std::vector<std::string>& result) const;
    std::vector<std::string>& getXmlNames(const std::string& prefix, std::vector<std::string>& result) const;
    std::vector<std::string>& getObjectNames(const std::string& prefix, std::vector<std::string>& result) const;
    std::vector<std::string>& getByteArrayNames(const std::string& prefix, std::vector<std::string>& result) const;

    // Store the asset under the name, replacing (not disposing) an earlier one.
    void addTexture(const std::string& name, TexturePtr texture);
    void addTextureAtlas(const std::string& name, AtlasPtr atlas);
    void addSound(const std::string& name, SoundPtr sound);
    void addXml(const std::string& name, XmlDocument xml);
    void addObject(const std::string& name, Object object);
    void addByteArray(const std::string& name, ByteArray bytes);

    // Remove the entry; with dispose, release it first (textures and atlases disposed, XML documents
    // and byte arrays emptied).
    void removeTexture(const std::string& name, bool dispose = true);
    void removeTextureAtlas(const std::string& name, bool dispose = true);
    void removeSound(const std::string& name);
    void removeXml(const std::string& name, bool dispose = true);
    void removeObject(const std::string& name);
    void removeByteArray(const std::string& name, bool dispose = true);

    // Ends a running load (no further progress reports) and empties the queue.
    void purgeQueue();
    // purgeQueue, dispose every texture and atlas, and empty all six stores (`Loaded` stays).
    void purge();

    // ---- queue ----
    // Queues each asset: a folder adds every file in it (not hidden ones; a folder named like a media
    // file, "a.png", is logged and skipped as a file in the wrong form), a missing file is logged and
    // skipped, a class of embedded assets adds its members. Throws ArgumentError for an address
    // without a recognisable name (see getName); assets queued before it stay queued.
    void enqueue(const RawAsset& asset);
    void enqueue(const std::vector<RawAsset>& assets);
    // Queues one entry under name (under getName(asset) when name is empty) and returns the name.
    std::string enqueueWithName(const RawAsset& asset, const std::string& name = "");
    // Loads everything queued. Throws Error when the engine has no GPU context or a load is running.
    // An empty queue reports 1 before this returns.
    void loadQueue(ProgressFunction onProgress);

    // Reads one entry and hands the result (null after a failure) to onComplete, never inside the call.
    void loadRawAsset(const std::string& name, const RawAsset& rawAsset, ProgressFunction onProgress,
                      std::function<void(LoadedAsset)> onComplete);

    // The asset name of an address or file: the file name without folder and extension, "%20" read
    // as a space ("./media/a/Lab_01.png" -> "Lab_01", "archive.tar.gz" -> "archive.tar"). Throws
    // ArgumentError "Could not extract name from String '...'" when there is none, and
    // "Cannot extract names for objects of type '...'" for embedded assets.
    static std::string getName(const RawAsset& rawAsset);
    static std::string getName(const std::string& url);
    // Whether the first byte after a byte-order mark and any NUL, LF, CR and space bytes is c.
    static bool byteArrayStartsWith(const Bytes& bytes, char c);

    // Writes "[AssetManager] " + message to the debug channel when verbose is on.
    void log(const std::string& message) const;

    const std::vector<QueueEntry>& queue() const { return mQueue; }
    size_t numQueuedAssets() const { return mQueue.size(); }
    bool isLoading() const { return mIsLoading; }

    bool verbose() const { return mVerbose; }
    void setVerbose(bool value) { mVerbose = value; }
    bool useMipMaps() const { return mUseMipMaps; }
    void setUseMipMaps(bool value) { mUseMipMaps = value; }
    double scaleFactor() const { return mScaleFactor; }
    void setScaleFactor(double value) { mScaleFactor = value; }
    bool checkPolicyFile() const { return mCheckPolicyFile; }
    void setCheckPolicyFile(bool value) { mCheckPolicyFile = value; }

    // Restorations after lost contexts: started and finished so far.
    int numLostTextures() const { return mNumLostTextures; }
    int numRestoredTextures() const { return mNumRestoredTextures; }

private:
    struct LoadState;

    void resume(const std::shared_ptr<LoadState>& state);
    void processNext(const std::shared_ptr<LoadState>& state);
    void processRawAsset(const std::shared_ptr<LoadState>& state, const QueueEntry& entry);
    // Files what one entry delivered; returns nothing, logs what it cannot file.
    void file(const std::shared_ptr<LoadState>& state, const QueueEntry& entry, LoadedAsset asset);
    void fileBytes(const std::shared_ptr<LoadState>& state, const QueueEntry& entry, const ByteArray& bytes);
    void fileXml(const std::shared_ptr<LoadState>& state, const QueueEntry& entry, const XmlDocument& xml);
    void processXmls(LoadState& state);
    bool isCurrent(const LoadState& state) const;
    void setRestore(const TexturePtr& texture, const std::string& name, const RawAsset& rawAsset);
    void restoreTexture(const std::weak_ptr<Texture>& texture, const std::string& name, const RawAsset& rawAsset);
    // Failure lines: always written.
    void logError(const std::string& message) const;

    double mScaleFactor;
    bool mUseMipMaps;
    bool mCheckPolicyFile = false;
    bool mVerbose = false;
    int mNumLostTextures = 0;
    int mNumRestoredTextures = 0;
    std::vector<QueueEntry> mQueue;
    bool mIsLoading = false;
    platform::TimerQueue::TimerId mTimeoutID = 0;
    // Which load is current: a purge or a new load makes the callbacks of an older one inert.
    uint64_t mLoadGeneration = 0;

    std::unordered_map<std::string, TexturePtr> mTextures;
    std::unordered_map<std::string, AtlasPtr> mAtlases;
    std::vector<std::string> mAtlasOrder; // names, oldest first
    std::unordered_map<std::string, SoundPtr> mSounds;
    std::unordered_map<std::string, XmlDocument> mXmls;
    std::unordered_map<std::string, Object> mObjects;
    std::unordered_map<std::string, ByteArray> mByteArrays;

    // Timers and reads hold this weakly: nothing runs for a manager that is gone.
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);

    static std::vector<std::string> sNames;
};

} // namespace vantrel
