// Wildcard search over the archive table, then the disk.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "framework/files/PakInterface.h"
#include "framework/files/PakName.h"
#include "platform/Folders.h"

namespace Fen {

namespace {

constexpr uint64_t kUnixEpochInFileTime = 116444736000000000ull;  // 1970 in 100-ns since 1601

// One disk hit, kept until FindNext hands it out; mTime uses the same 100-ns units as archive file
// times.
struct DiskMatch {
    std::string mName;
    bool mFolder = false;
    uint64_t mSize = 0;
    uint64_t mTime = 0;
};

// Matches a normalised (upper-case) pattern part against a file name, ignoring case;
// "*.*" also matches names without a dot.
bool MatchFileName(const std::string& pattern, const std::string& name) {
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    // Example: "*.*" fails on "README" in the first test, then "*" matches it.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0)
        return fnmatch(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str(), FNM_CASEFOLD) == 0;
    return false;
}

std::vector<DiskMatch> SearchDisk(const std::string& pattern) {
    std::vector<DiskMatch> found;
    // The pattern splits at its last backslash into a folder part and a file part; no folder means
    // the working folder, and a single leading backslash means the root.
    size_t sep = pattern.rfind('\\');
    std::string folder = sep == std::string::npos ? "" : pattern.substr(0, sep);
    std::string filePattern = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
    std::string dir = folder.empty() ? (sep == 0 ? "/" : ".") : ResolvePath(folder);
    DIR* d = opendir(dir.c_str());
    if (!d) return found;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || !MatchFileName(filePattern, name)) continue;
        struct stat st;
        // Entries that cannot be stat'ed are skipped.
        if (stat((dir + "/" + name).c_str(), &st) != 0) continue;
        DiskMatch m;
        m.mName = name;
        m.mFolder = S_ISDIR(st.st_mode);
        m.mSize = uint64_t(st.st_size);
        // Seconds since 1970 become 100-ns units on the same base as archive times.
        m.mTime = uint64_t(st.st_mtime) * 10000000ull + kUnixEpochInFileTime;
        found.push_back(std::move(m));
    }
    closedir(d);
    // Sorted by the byte order of names, so a search hands out disk results in a fixed order.
    std::sort(found.begin(), found.end(),
              [](const DiskMatch& a, const DiskMatch& b) { return a.mName < b.mName; });
    return found;
}

void FillFromDisk(const DiskMatch& m, PakFindData* data) {
    data->mAttributes = m.mFolder ? kPakAttributeFolder : 0;
    data->mFileName = m.mName;
    // Keeps the low 32 bits of the size.
    data->mFileSize = uint32_t(m.mSize);
    data->mCreationTime = data->mAccessTime = data->mWriteTime = m.mTime;
}

// The archive rule: the pattern needs a "*"; what stands before it starts the key, and
// what follows it is empty, ".*" or the end of the key.
bool MatchKey(const std::string& pattern, const std::string& key) {
    // Only the first '*' splits the pattern; later wildcards are compared as plain text, and a
    // pattern without '*' matches no archive key.
    size_t star = pattern.find('*');
    if (star == std::string::npos) return false;
    std::string head = pattern.substr(0, star);
    std::string tail = pattern.substr(star + 1);
    if (key.compare(0, head.size(), head) != 0) return false;
    // The head is a plain prefix, so IMAGES\* also matches keys in subfolders such as
    // IMAGES\SUB\B.PNG.
    if (tail.empty() || tail == ".*") return true;
    return key.size() >= head.size() + tail.size() &&
           key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// State behind a find handle: archive matches come first, resumed by key, then a disk listing
// taken once.
struct PakFindState {
    std::string mPattern;  // normalised
    std::string mLastKey;  // empty before the first archive result
    bool mDiskSearch = false;
    std::vector<DiskMatch> mDiskMatches;
    size_t mDiskNext = 0;
};

bool PakInterface::NextArchiveMatch(PakFindState* state, PakFindData* data) {
    std::shared_lock<std::shared_mutex> lock(mMutex);
    // The map is sorted, so resuming after the last key yields each key once; keys mounted in the
    // meantime appear only if they sort after it.
    auto it = state->mLastKey.empty() ? mTable.begin() : mTable.upper_bound(state->mLastKey);
    for (; it != mTable.end(); ++it) {
        if (!MatchKey(state->mPattern, it->first)) continue;
        const PakEntry& e = *it->second;
        size_t sep = e.mName.find_last_of("\\/");
        data->mAttributes = 0;
        // The name keeps its stored case and loses everything up to the last slash of either kind.
        data->mFileName = sep == std::string::npos ? e.mName : e.mName.substr(sep + 1);
        data->mFileSize = e.mSize;
        data->mCreationTime = data->mAccessTime = data->mWriteTime = e.mFileTime;
        state->mLastKey = it->first;
        return true;
    }
    return false;
}

PakFindHandle PakInterface::FindFirst(const char* pattern, PakFindData* data) {
    if (!pattern || !data) return kInvalidPakFind;
    auto* state = new PakFindState();
    // The pattern is normalised like table keys; disk matching ignores case anyway.
    state->mPattern = NormalizePakName(pattern);
    // A handle is returned only with a first result already in data; otherwise the state is freed
    // here.
    if (FindNext(state, data)) return state;
    delete state;
    return kInvalidPakFind;
}

bool PakInterface::FindNext(PakFindHandle state, PakFindData* data) {
    if (!state || !data) return false;
    if (!state->mDiskSearch) {
        if (NextArchiveMatch(state, data)) return true;
        // This switch happens once: the disk listing is read in full when the archive matches run
        // out, and a name found in both places is reported by both phases.
        state->mDiskSearch = true;
        state->mDiskMatches = SearchDisk(state->mPattern);
        state->mDiskNext = 0;
    }
    if (state->mDiskNext >= state->mDiskMatches.size()) return false;
    FillFromDisk(state->mDiskMatches[state->mDiskNext++], data);
    return true;
}

bool PakInterface::FindClose(PakFindHandle state) {
    // Deleting a null handle does nothing; the result is true in every case.
    delete state;
    return true;
}

} // namespace Fen
