#pragma once
// Reads the resource manifest (ResourceManifest > Resources > Image/Sound/Font/SetDefaults)
// into records in manifest order. The first error stops the reading; its text names the
// line and the file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/resources/ResourceRecords.h"
#include "framework/resources/XMLParser.h"

namespace Fen {

class ManifestReader {
public:
    struct Entry {
        ResourceKind mKind;
        std::unique_ptr<ResourceRecord> mRecord;  // an ImageResource, SoundResource or FontResource
    };
    // Answers whether an id of that kind exists already (outside this manifest).
    using IsDefined = std::function<bool(ResourceKind, const std::string&)>;

    // Parses the manifest bytes; `fileName` is used in error texts. False on the first error.
    bool Read(const uint8_t* data, size_t size, const std::string& fileName,
              const IsDefined& alreadyDefined = {});

    const std::string& GetErrorText() const { return mError; }
    std::vector<Entry>& Entries() { return mEntries; }
    // Every group named by a Resources element, in manifest order, each once.
    const std::vector<std::string>& Groups() const { return mGroups; }

private:
    bool Fail(const std::string& message, int line);
    bool ReadGroup(XMLParser& parser, const XMLElement& start);
    bool ReadResource(const XMLElement& item, const std::string& group);
    bool ExpectEmpty(XMLParser& parser, const XMLElement& start);
    bool ParseImage(ImageResource& image, int line);
    void ParseSound(SoundResource& sound, int line);
    void ParseFont(FontResource& font, int line);
    // The attribute as a path: prefixed with the default path unless it starts with "!".
    std::string PrefixedPath(const std::string& path) const;
    int IntAttribute(const ResourceRecord& r, const char* name, int fallback, int minimum) const;
    void Warn(const ResourceRecord& r, const std::string& what) const;
    bool IsDefinedHere(ResourceKind kind, const std::string& id) const;

    std::string mFileName;
    std::string mError;
    std::string mPathPrefix;
    std::string mIdPrefix;
    IsDefined mAlreadyDefined;
    std::vector<Entry> mEntries;
    std::vector<std::string> mGroups;
    std::set<std::pair<ResourceKind, std::string>> mIds;  // read so far
};

} // namespace Fen
