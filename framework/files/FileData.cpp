#include "framework/files/FileData.h"

#include "framework/files/PakFile.h"

namespace Fen {

bool ReadFileData(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    PFILE* f = pak_fopen(path, "rb");
    if (!f) return false;
    // Read in chunks rather than trusting a size from seek and tell: a disk file may be
    // something that cannot seek.
    uint8_t buf[65536];
    size_t n;
    while ((n = pak_fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    pak_fclose(f);
    return true;
}

bool DataFileExists(const std::string& path) {
    PFILE* f = pak_fopen(path, "rb");
    if (!f) return false;
    pak_fclose(f);
    return true;
}

} // namespace Fen
