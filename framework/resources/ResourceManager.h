#pragma once
// The images, sounds and fonts that screens use by id: declared in the resource manifest,
// loaded a group at a time (on the main thread at start-up, on the loading thread for a
// board), handed out by id, and freed a group at a time. Safe to use from both threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/resources/ResourceRecords.h"
#include "framework/resources/SoundLoader.h"

namespace Fen {

class ResourceManager {
public:
    ResourceManager();
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Reads the manifest through the data file layer. On failure nothing of it is kept and
    // the error text says what and where.
    bool ParseManifest(const std::string& path);
    // The same from bytes; `fileName` appears in error texts.
    bool ParseManifestBytes(const uint8_t* data, size_t size, const std::string& fileName);

    // Loads every resource of the group not loaded yet, in manifest order, calling `onEach`
    // after each one (for load progress). Stops at the first failure.
    bool LoadGroup(const std::string& group, const std::function<void()>& onEach = {});
    // Frees the group's images, fonts and sounds; handles bound to them become invalid.
    void DeleteGroup(const std::string& group);
    bool HasGroup(const std::string& group) const;
    // The number of resources the group declares (its load steps).
    int CountGroup(const std::string& group) const;

    // The loaded object; nullptr or -1 (and the error text) when the id is not loaded.
    DDImage* GetImage(const std::string& id);
    int GetSound(const std::string& id);
    Font* GetFont(const std::string& id);
    // Frame timing of an animated image resource (null when it has none or is unknown).
    std::shared_ptr<const AnimInfo> GetImageAnimInfo(const std::string& id) const;
    // The manifest's record for an id, or nullptr. Records live as long as the manager; their
    // attributes never change after reading, the loaded objects only through this class.
    const ImageResource* FindImageResource(const std::string& id) const;
    const SoundResource* FindSoundResource(const std::string& id) const;
    const FontResource* FindFontResource(const std::string& id) const;

    // Gives an image resource (normally a "!program" one) its image; false for an unknown id.
    bool SetProgramImage(const std::string& id, std::unique_ptr<MemoryImage> image);

    // Who loads sounds; null restores the stand-in that loads nothing. Not owned: it must
    // outlive the manager, whose destructor gives the loaded sounds back.
    void SetSoundLoader(SoundLoader* loader);

    // The text of the last failure ("" when none happened).
    std::string GetErrorText() const;
    bool HadError() const;

private:
    using ResourceKey = std::pair<ResourceKind, std::string>;

    bool Fail(const std::string& text);
    bool LoadImage(const std::string& id);
    bool LoadSound(const std::string& id);
    bool LoadFont(const std::string& id);
    // A font record's "!ref:" target: the id as written, else with the record's id prefix.
    Font* FindLoadedFontLocked(const FontResource& from, const std::string& id);
    SoundLoader& Sounds() { return mSoundLoader ? *mSoundLoader : mNullSounds; }

    mutable std::mutex mMutex;  // guards the maps, the loaded objects and the error text
    std::map<std::string, std::unique_ptr<ImageResource>> mImages;
    std::map<std::string, std::unique_ptr<SoundResource>> mSounds;
    std::map<std::string, std::unique_ptr<FontResource>> mFonts;
    std::map<std::string, std::vector<ResourceKey>> mGroups;  // in manifest order
    std::string mError;

    std::mutex mSoundMutex;  // one caller at a time talks to the sound loader
    SoundLoader* mSoundLoader = nullptr;
    NullSoundLoader mNullSounds;
};

} // namespace Fen
