/*
 * Holds the manifest's records in one id-keyed map per kind, with each group kept as an ordered
 * list of kind and id keys. ParseManifestBytes fills the maps only after a whole manifest reads
 * cleanly. LoadGroup walks a group's keys; the per-kind loaders do file work outside the lock and
 * store the object under it. The getters hand out loaded objects, and DeleteGroup frees them while
 * keeping the records. mMutex guards maps, objects and error text; mSoundMutex serialises the
 * sound loader and, when both are held, is taken first.
 */
#include "framework/resources/ResourceManager.h"

#include "framework/files/FileData.h"
#include "framework/files/ProcessLog.h"
#include "framework/resources/BMFont.h"
#include "framework/resources/ImageResourceLoader.h"
#include "framework/resources/ManifestReader.h"
#include "framework/resources/SysFont.h"

namespace Fen {
namespace {

constexpr const char* kRefPrefix = "!ref:";
constexpr const char* kSysPrefix = "!sys:";

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// unique_ptr::get gives a non-const pointer even through the const map reference, so callers may
// update the record.
template <typename Map>
auto FindRecord(const Map& map, const std::string& id) -> decltype(map.begin()->second.get()) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

} // namespace

ResourceManager::ResourceManager() = default;
// Only sounds need an explicit release; images and fonts are freed with their records by the maps.
ResourceManager::~ResourceManager() {
    // Sounds live in the sound manager; give their ids back.
    std::lock_guard<std::mutex> soundLock(mSoundMutex);
    for (auto& [id, sound] : mSounds)
        if (sound->mLoaded) Sounds().ReleaseSound(sound->mSoundId);
}

// Logs before locking, then stores the text. Callers must not hold mMutex here, since std::mutex
// is not recursive.
bool ResourceManager::Fail(const std::string& text) {
    FEN_LOG_ERROR("%s", text.c_str());
    std::lock_guard<std::mutex> lock(mMutex);
    mError = text;
    return false;
}

std::string ResourceManager::GetErrorText() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mError;
}

bool ResourceManager::HadError() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return !mError.empty();
}

void ResourceManager::SetSoundLoader(SoundLoader* loader) {
    std::lock_guard<std::mutex> lock(mSoundMutex);
    mSoundLoader = loader;
}

bool ResourceManager::ParseManifest(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFileData(path, bytes)) return Fail("Resource file not found: " + path);
    return ParseManifestBytes(bytes.data(), bytes.size(), path);
}

bool ResourceManager::ParseManifestBytes(const uint8_t* data, size_t size,
                                         const std::string& fileName) {
    ManifestReader reader;
    // The callback runs inside reader.Read, before the lock below is taken, so its own locking
    // cannot deadlock.
    auto alreadyDefined = [this](ResourceKind kind, const std::string& id) {
        std::lock_guard<std::mutex> lock(mMutex);
        if (kind == ResourceKind::Image) return mImages.count(id) != 0;
        if (kind == ResourceKind::Sound) return mSounds.count(id) != 0;
        return mFonts.count(id) != 0;
    };
    if (!reader.Read(data, size, fileName, alreadyDefined)) return Fail(reader.GetErrorText());

    std::lock_guard<std::mutex> lock(mMutex);
    // Groups are registered even when they declare nothing, so HasGroup is true for an empty
    // Resources section.
    for (const std::string& group : reader.Groups()) mGroups[group];
    for (ManifestReader::Entry& e : reader.Entries()) {
        // Ownership passes from the reader's entry to the map; mKind names the record type the
        // reader created, which is what the downcasts rely on.
        ResourceRecord* record = e.mRecord.release();
        mGroups[record->mGroup].emplace_back(e.mKind, record->mId);
        if (e.mKind == ResourceKind::Image)
            mImages[record->mId].reset(static_cast<ImageResource*>(record));
        else if (e.mKind == ResourceKind::Sound)
            mSounds[record->mId].reset(static_cast<SoundResource*>(record));
        else
            mFonts[record->mId].reset(static_cast<FontResource*>(record));
    }
    return true;
}

bool ResourceManager::HasGroup(const std::string& group) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mGroups.count(group) != 0;
}

int ResourceManager::CountGroup(const std::string& group) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mGroups.find(group);
    return it == mGroups.end() ? 0 : int(it->second.size());
}

bool ResourceManager::LoadGroup(const std::string& group, const std::function<void()>& onEach) {
    std::vector<ResourceKey> items;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mGroups.find(group);
        // The key list is copied so loading runs without the lock.
        if (it != mGroups.end()) items = it->second;
    }
    // An unknown group fails, but a declared empty one returns true without calling onEach.
    if (items.empty() && !HasGroup(group)) return Fail("Resource group not found: " + group);
    for (const auto& [kind, id] : items) {
        bool ok = kind == ResourceKind::Image   ? LoadImage(id)
                  : kind == ResourceKind::Sound ? LoadSound(id)
                                                : LoadFont(id);
        if (!ok) return false;
        // onEach also runs for resources already loaded or skipped, so its calls match CountGroup.
        if (onEach) onEach();
    }
    return true;
}

// Records are never removed, so a record pointer taken under the lock stays valid while
// the file is read without it; only the loaded object is stored under the lock again.
bool ResourceManager::LoadImage(const std::string& id) {
    const ImageResource* record;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        record = FindRecord(mImages, id);
        // "!program" images get their pixels from SetProgramImage and are never read from a file;
        // an unknown id counts as success.
        if (!record || record->mImage || record->mFromProgram) return true;
    }
    std::string error;
    std::unique_ptr<DDImage> image = LoadImageResource(*record, error);
    if (!image) return Fail(error);
    std::lock_guard<std::mutex> lock(mMutex);
    ImageResource& r = *mImages[id];
    // If another thread stored an image meanwhile, that one is kept and this one is freed on
    // return.
    if (!r.mImage) r.mImage = std::move(image);
    return true;
}

bool ResourceManager::LoadSound(const std::string& id) {
    SoundResource* record;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        record = FindRecord(mSounds, id);
        if (!record || record->mLoaded) return true;
    }
    // The sound mutex is held from picking a free id until the sound is loaded, so two loads
    // cannot take the same id.
    std::lock_guard<std::mutex> soundLock(mSoundMutex);
    SoundLoader& loader = Sounds();
    int soundId = loader.GetFreeSoundId();
    if (soundId < 0) return Fail("Out of free sound ids");
    if (!loader.LoadSound(soundId, record->mPath)) return Fail("Failed to load sound: " + record->mPath);
    // A negative mVolume leaves the loader's base volume untouched; ParseSound only ever stores
    // values from 0 to 1.
    if (record->mVolume >= 0) loader.SetBaseVolume(soundId, record->mVolume);
    // mMutex is taken while mSoundMutex is still held, the one lock order used in this file.
    std::lock_guard<std::mutex> lock(mMutex);
    record->mSoundId = soundId;
    record->mLoaded = true;
    return true;
}

// Expects mMutex held. Example: with id prefix "F_", "!ref:Big" tries "Big" and, if that is
// missing or not loaded, "F_Big". A target not loaded yet gives nullptr, so the referenced font
// must be loaded first, such as earlier in the same group.
Font* ResourceManager::FindLoadedFontLocked(const FontResource& from, const std::string& id) {
    FontResource* target = FindRecord(mFonts, id);
    if ((!target || !target->mFont) && !from.mIdPrefix.empty())
        target = FindRecord(mFonts, from.mIdPrefix + id);
    return target ? target->mFont.get() : nullptr;
}

bool ResourceManager::LoadFont(const std::string& id) {
    const FontResource* record;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        record = FindRecord(mFonts, id);
        if (!record || record->mFont) return true;
    }
    const std::string& path = record->mPath;
    std::unique_ptr<Font> font;
    if (StartsWith(path, kRefPrefix)) {
        std::string target = path.substr(std::char_traits<char>::length(kRefPrefix));
        std::unique_lock<std::mutex> lock(mMutex);
        Font* source = FindLoadedFontLocked(*record, target);
        if (!source) {
            // Fail locks mMutex itself, so the lock is dropped first.
            lock.unlock();
            return Fail("Ref font not found: " + target);
        }
        // Duplicate runs under the lock, so DeleteGroup cannot free the source meanwhile.
        font.reset(source->Duplicate());
    } else if (StartsWith(path, kSysPrefix)) {
        // ParseFont stores -1 for a missing size, so such a record fails here.
        if (record->mSize <= 0) return Fail("SysFont needs point size");
        auto sys = std::make_unique<SysFont>(path.substr(std::char_traits<char>::length(kSysPrefix)),
                                             record->mSize, record->mBold, record->mItalic,
                                             record->mUnderline, record->mShadow);
        if (!sys->IsValid()) return Fail("Failed to load font: " + path);
        font = std::move(sys);
    } else {
        // Any other path is a bitmap font, drawn from the record's image attribute.
        auto bitmap = std::make_unique<BMFont>();
        if (!bitmap->Load(path, record->mImagePath)) return Fail("Failed to load font: " + path);
        font = std::move(bitmap);
    }
    std::lock_guard<std::mutex> lock(mMutex);
    FontResource& r = *mFonts[id];
    if (!r.mFont) r.mFont = std::move(font);
    return true;
}

// Records and group lists stay, so a deleted group can be loaded again with LoadGroup.
void ResourceManager::DeleteGroup(const std::string& group) {
    std::vector<int> sounds;
    // Objects are destroyed after the lock is released.
    std::vector<std::unique_ptr<DDImage>> images;
    std::vector<std::unique_ptr<Font>> fonts;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mGroups.find(group);
        if (it == mGroups.end()) return;
        for (const auto& [kind, id] : it->second) {
            if (kind == ResourceKind::Image) {
                // Moving out leaves mImage null, which is how LoadImage and GetImage see the image
                // as not loaded.
                if (ImageResource* r = FindRecord(mImages, id)) images.push_back(std::move(r->mImage));
            } else if (kind == ResourceKind::Font) {
                if (FontResource* r = FindRecord(mFonts, id)) fonts.push_back(std::move(r->mFont));
            } else if (SoundResource* r = FindRecord(mSounds, id); r && r->mLoaded) {
                sounds.push_back(r->mSoundId);
                r->mLoaded = false;
                r->mSoundId = -1;
            }
        }
    }
    // Sound ids are released only after mMutex is dropped, keeping the sound-mutex-first order.
    std::lock_guard<std::mutex> soundLock(mSoundMutex);
    for (int soundId : sounds) Sounds().ReleaseSound(soundId);
}

DDImage* ResourceManager::GetImage(const std::string& id) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const ImageResource* r = FindRecord(mImages, id);
        if (r && r->mImage) return r->mImage.get();
    }
    // Each miss is logged and becomes the error text, so HadError stays true afterwards.
    Fail("Image resource not found: " + id);
    return nullptr;
}

int ResourceManager::GetSound(const std::string& id) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const SoundResource* r = FindRecord(mSounds, id);
        if (r && r->mLoaded) return r->mSoundId;
    }
    Fail("Sound resource not found: " + id);
    return -1;
}

Font* ResourceManager::GetFont(const std::string& id) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const FontResource* r = FindRecord(mFonts, id);
        if (r && r->mFont) return r->mFont.get();
    }
    Fail("Font resource not found: " + id);
    return nullptr;
}

std::shared_ptr<const AnimInfo> ResourceManager::GetImageAnimInfo(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mMutex);
    const ImageResource* r = FindRecord(mImages, id);
    return r ? r->mAnim : nullptr;
}

const ImageResource* ResourceManager::FindImageResource(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return FindRecord(mImages, id);
}

const SoundResource* ResourceManager::FindSoundResource(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return FindRecord(mSounds, id);
}

const FontResource* ResourceManager::FindFontResource(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return FindRecord(mFonts, id);
}

bool ResourceManager::SetProgramImage(const std::string& id, std::unique_ptr<MemoryImage> image) {
    // The conversion runs before the lock is taken.
    std::unique_ptr<DDImage> display = ToDisplayImage(std::move(image));
    std::unique_ptr<DDImage> old;
    std::lock_guard<std::mutex> lock(mMutex);
    ImageResource* r = FindRecord(mImages, id);
    if (!r) return false;
    if (display) {
        // The record's grid and animation override whatever the converted image carried.
        display->mNumRows = r->mRows;
        display->mNumCols = r->mCols;
        display->mAnimInfo = r->mAnim;
    }
    // old is declared before the lock_guard, so the replaced image is destroyed after the lock is
    // released.
    old = std::move(r->mImage);
    r->mImage = std::move(display);
    return true;
}

} // namespace Fen
