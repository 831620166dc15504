#pragma once
// One entry of the profile table: the file that holds the profile and, once the profile
// has been used, its data. Only names are read at start; the data load on first use.
#include <memory>
#include <string>

#include "framework/files/IniDocument.h"

namespace Fen {

struct ProfileRecord {
    // Such as "profile3.prf", in the profiles folder; kept across renames.
    std::string mFileName;
    // Null until loaded with a good checksum (or created in this run).
    std::unique_ptr<IniDocument> mDocument;
    // Unique in this run and kept across renames: tells whether data in memory still
    // belong to this profile (a file name can be reused after a deletion).
    int mId = 0;
    // The checksum warning was given for this file: once, though every use retries.
    bool mBadCrcShown = false;
    // The file as it was when last refused; an unchanged file is refused without parsing.
    std::string mRefusedBytes;
};

} // namespace Fen
