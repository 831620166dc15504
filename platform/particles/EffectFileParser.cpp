// Reading effect files: one statement per line, blocks closed by "end" (see Magic.h).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/particles/Base64.h"
#include "platform/particles/EffectDefs.h"

namespace Fen {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A single-pass reader. Run feeds each tokenised line to Statement, which routes it by the
// innermost open block on mStack. The pointers below name the folder, image, emitter and type
// currently open, and each is valid only while its block is on the stack.
class Parser {
public:
    Parser(const std::string& path) : mPath(path) {}

    std::unique_ptr<EffectFile> Run(const char* text, size_t size);
    int Problems() const { return mProblems; }

private:
    enum class Block { Folder, Image, Emitter, Type };

    // Every problem counts once and is printed with the current line. Parsing always goes on after
    // a report.
    void Report(const char* what, const std::string& detail = "") {
        ++mProblems;
        std::fprintf(stderr, "Effect file \"%s\" line %d: %s%s%s\n", mPath.c_str(), mLine, what,
                     detail.empty() ? "" : " ", detail.c_str());
    }
    // Accepts only a token that strtod reads completely to a finite value, so "1.5x", "nan" and
    // "inf" are refused. The double is then narrowed to float.
    bool Number(const std::string& s, float& out) {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (s.empty() || *end != '\0' || !std::isfinite(v)) {
            Report("not a number:", "\"" + s + "\"");
            return false;
        }
        out = float(v);
        return true;
    }
    // Expects exactly `n` numbers after the keyword.
    bool Numbers(const std::vector<std::string>& t, size_t n, float* out) {
        // On a count mismatch nothing is written. On a bad value, earlier values may already be in
        // out, but callers use out only when true comes back.
        if (t.size() != n + 1) {
            Report("wrong number of values for", "\"" + t[0] + "\"");
            return false;
        }
        for (size_t i = 0; i < n; ++i)
            if (!Number(t[i + 1], out[i])) return false;
        return true;
    }
    // "T:V" keys; colours are hexadecimal RRGGBB.
    bool Keys(const std::vector<std::string>& t, Curve& curve, bool colour);

    void Statement(const std::vector<std::string>& t);
    void InFolder(const std::vector<std::string>& t);
    void InImage(const std::vector<std::string>& t);
    void InEmitter(const std::vector<std::string>& t);
    void InType(const std::vector<std::string>& t);
    void CloseBlock();
    void ResolveImages(EffectFolder& folder);

    std::string mPath;
    int mLine = 0;
    int mProblems = 0;
    std::unique_ptr<EffectFile> mFile;
    // Open blocks, innermost last. Once the head is read, the root folder stays at the bottom, so
    // a size of 1 means top level.
    std::vector<Block> mStack;
    EffectFolder* mFolder = nullptr;
    FrameSet* mImage = nullptr;
    // Gathered from all data lines of the open image and decoded only when the block closes.
    std::string mImageData;
    EmitterDef* mEmitter = nullptr;
    ParticleTypeDef* mType = nullptr;
    // Counts nested block openings, so that the matching "end" of the skipped block can be found.
    int mSkipDepth = 0;  // inside a block that could not be opened
};

std::vector<std::string> Tokens(const std::string& line) {
    // Everything from '#' on is a comment and the rest splits on whitespace, so a blank or
    // comment-only line yields no tokens.
    std::string s = line.substr(0, line.find('#'));
    std::istringstream in(s);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    return t;
}

// A statement that opens a block (and so is closed by an "end" of its own). "image" is
// also a statement inside a particle type: only the block form has a size.
bool OpensBlock(const std::vector<std::string>& t) {
    const std::string& w = t[0];
    return w == "folder" || w == "emitter" || w == "type" || (w == "image" && t.size() >= 4);
}

std::unique_ptr<EffectFile> Parser::Run(const char* text, size_t size) {
    std::string all(text, size);
    std::istringstream in(all);
    std::string line;
    bool headSeen = false;
    // Blank and comment-only lines still advance mLine, so reports name the right line.
    while (std::getline(in, line)) {
        ++mLine;
        std::vector<std::string> t = Tokens(line);
        if (t.empty()) continue;
        // The first non-empty line must be exactly "ptc 1"; anything else ends the parse at once
        // with no file.
        if (!headSeen) {
            if (t.size() != 2 || t[0] != "ptc" || t[1] != "1") {
                Report("not an effect file (expected \"ptc 1\")");
                return nullptr;
            }
            headSeen = true;
            mFile = std::make_unique<EffectFile>();
            mFile->mPath = mPath;
            mFolder = &mFile->mRoot;
            mStack.push_back(Block::Folder);
            continue;
        }
        Statement(t);
    }
    if (!headSeen) {
        // The report then names the line just past the end of the text.
        ++mLine;
        Report("not an effect file (expected \"ptc 1\")");
        return nullptr;
    }
    // Open blocks are closed as if their "end" lines were present, so open images are still
    // decoded and open types still get their tables.
    if (mSkipDepth > 0 || mStack.size() > 1) {
        Report("missing \"end\" at the end of the file");
        mSkipDepth = 0;
        while (mStack.size() > 1) CloseBlock();
    }
    // Images are matched to types only now, so a type may name an image defined later in the file.
    ResolveImages(mFile->mRoot);
    mFile->mCurrent = &mFile->mRoot;
    return std::move(mFile);
}

void Parser::Statement(const std::vector<std::string>& t) {
    // Inside a skipped block, openings and ends are only counted. For example, a skipped emitter
    // holding a type needs two ends before normal parsing resumes.
    if (mSkipDepth > 0) {
        if (t[0] == "end") --mSkipDepth;
        else if (OpensBlock(t)) ++mSkipDepth;
        return;
    }
    if (t[0] == "end") {
        // The root folder is never popped.
        if (mStack.size() <= 1) Report("\"end\" without a block");
        else CloseBlock();
        return;
    }
    switch (mStack.back()) {
    case Block::Folder: InFolder(t); break;
    case Block::Image: InImage(t); break;
    case Block::Emitter: InEmitter(t); break;
    case Block::Type: InType(t); break;
    }
}

void Parser::CloseBlock() {
    Block b = mStack.back();
    mStack.pop_back();
    switch (b) {
    // A nested folder's mParent is the folder that was current when it opened.
    case Block::Folder: mFolder = mFolder->mParent; break;
    case Block::Image:
        // A decode failure leaves the sheet empty, so Build rejects it too. A broken image thus
        // gives two reports and records without pixels.
        if (!DecodeBase64(mImageData, mImage->mSheet)) {
            Report("broken pixel data in image", "\"" + mImage->mName + "\"");
            mImage->mSheet.clear();
        }
        if (!mImage->Build())
            Report("image has the wrong amount of pixel data:", "\"" + mImage->mName + "\"");
        mImage = nullptr;
        mImageData.clear();
        break;
    case Block::Emitter: mEmitter = nullptr; break;
    case Block::Type:
        // Tables are sampled only here, after all size, colour and alpha lines of the type have
        // been read.
        mType->Finish();
        mType = nullptr;
        break;
    }
}

void Parser::InFolder(const std::vector<std::string>& t) {
    const std::string& k = t[0];
    if (k == "folder" || k == "emitter") {
        // The statement still opens a block, so its contents up to the matching end are skipped.
        if (t.size() != 2) {
            Report("expected a name after", "\"" + k + "\"");
            ++mSkipDepth;
            return;
        }
        EffectFolder::Entry e;
        if (k == "folder") {
            auto f = std::make_unique<EffectFolder>();
            f->mName = t[1];
            f->mParent = mFolder;
            e.mKind = MAGIC_FOLDER;
            // The entry takes the index the new folder will have, so mEntries keeps folders and
            // emitters in mixed file order.
            e.mIndex = mFolder->mFolders.size();
            // This pointer stays valid after the unique_ptr moves into the vector, because the
            // folder object itself does not move.
            EffectFolder* inner = f.get();
            mFolder->mFolders.push_back(std::move(f));
            mFolder->mEntries.push_back(e);
            mFolder = inner;
            mStack.push_back(Block::Folder);
        } else {
            auto em = std::make_shared<EmitterDef>();
            em->mName = t[1];
            e.mKind = MAGIC_EMITTER;
            e.mIndex = mFolder->mEmitters.size();
            // The emitter object is held by the shared_ptr, so this pointer survives the
            // push_back.
            mEmitter = em.get();
            mFolder->mEmitters.push_back(std::move(em));
            mFolder->mEntries.push_back(e);
            mStack.push_back(Block::Emitter);
        }
        return;
    }
    if (k == "image") {
        float v[3] = {0, 0, 1};
        // Width, height and the optional frame count must each be at least 1, with a product of at
        // most 16e6. For example, "image fire 64 64 8" passes with 32768. Fractions truncate when
        // stored, so 2.9 frames become 2.
        bool ok = (t.size() == 4 || t.size() == 5) && Number(t[2], v[0]) && Number(t[3], v[1]) &&
                  (t.size() == 4 || Number(t[4], v[2]));
        if (!ok || v[0] < 1 || v[1] < 1 || v[2] < 1 || v[0] * v[1] * v[2] > 16e6f) {
            Report("expected \"image NAME WIDTH HEIGHT [FRAMES]\"");
            if (OpensBlock(t)) ++mSkipDepth;
            return;
        }
        // Images go into the file-wide list wherever they appear; only their placement is
        // reported.
        if (mStack.size() != 1) Report("images belong at the top of the file; kept anyway");
        auto img = std::make_shared<FrameSet>();
        img->mName = t[1];
        img->mFrameWidth = int(v[0]);
        img->mFrameHeight = int(v[1]);
        img->mFrames = int(v[2]);
        mImage = img.get();
        mFile->mImages.push_back(std::move(img));
        mStack.push_back(Block::Image);
        return;
    }
    Report("unknown statement", "\"" + k + "\"");
    if (OpensBlock(t)) ++mSkipDepth;
}

void Parser::InImage(const std::vector<std::string>& t) {
    if (t[0] == "data") {
        // Pixel data may be split over several lines and tokens; the pieces are joined with no
        // separator.
        for (size_t i = 1; i < t.size(); ++i) mImageData += t[i];
    } else if (t[0] == "pivot") {
        float v[2];
        if (Numbers(t, 2, v)) mImage->mPivotX = v[0], mImage->mPivotY = v[1];
    } else {
        Report("unknown statement in an image:", "\"" + t[0] + "\"");
        if (OpensBlock(t)) ++mSkipDepth;
    }
}

void Parser::InEmitter(const std::vector<std::string>& t) {
    const std::string& k = t[0];
    float v[2];
    // The type name is optional. mType stays valid because no other type can be added to this
    // emitter until this type's block closes.
    if (k == "type") {
        mEmitter->mTypes.emplace_back();
        mType = &mEmitter->mTypes.back();
        mType->mName = t.size() > 1 ? t[1] : "";
        mStack.push_back(Block::Type);
    } else if (k == "duration") {
        if (!Numbers(t, 1, v)) return;
        // Values below kMinDurationMs are refused here, which keeps mDuration at 1 ms or more.
        if (v[0] >= kMinDurationMs) mEmitter->mDuration = v[0];
        else Report("duration below 1 ms; the default stands:", "\"" + t[1] + "\"");
    } else if (k == "loop") {
        // Only values from 0 to 2 are taken, and fractions truncate: 1.7 becomes 1.
        if (Numbers(t, 1, v) && v[0] >= 0 && v[0] <= 2) mEmitter->mLoop = int(v[0]);
    } else if (k == "position") {
        if (Numbers(t, 2, v)) mEmitter->mX = v[0], mEmitter->mY = v[1];
    } else if (k == "interpolation") {
        if (Numbers(t, 1, v)) mEmitter->mInterpolation = v[0] != 0;
    } else if (k == "update_time") {
        // Zero or negative update times keep the default.
        if (Numbers(t, 1, v) && v[0] > 0) mEmitter->mUpdateTime = v[0];
    } else {
        Report("unknown statement in an emitter:", "\"" + k + "\"");
        if (OpensBlock(t)) ++mSkipDepth;
    }
}

bool Parser::Keys(const std::vector<std::string>& t, Curve& curve, bool colour) {
    // Keys go into a fresh curve first, so a bad token leaves the previous curve untouched. On
    // success the whole curve is replaced, so a second line of the same kind overrides the first
    // rather than adding keys to it.
    Curve read;
    for (size_t i = 1; i < t.size(); ++i) {
        size_t colon = t[i].find(':');
        float at = 0;
        if (colon == std::string::npos || !Number(t[i].substr(0, colon), at)) {
            Report("expected T:VALUE, got", "\"" + t[i] + "\"");
            return false;
        }
        std::string value = t[i].substr(colon + 1);
        if (colour) {
            char* end = nullptr;
            // Exactly six hex digits are required. For example, "0.5:FF8000" adds a key at 0.5
            // with channels 255, 128 and 0. Colour keys fill all three channels; other curves use
            // only the first.
            unsigned long rgb = std::strtoul(value.c_str(), &end, 16);
            if (value.size() != 6 || *end != '\0') {
                Report("expected a colour RRGGBB, got", "\"" + value + "\"");
                return false;
            }
            read.Add(at, float((rgb >> 16) & 255), float((rgb >> 8) & 255), float(rgb & 255));
        } else {
            float v = 0;
            if (!Number(value, v)) return false;
            read.Add(at, v);
        }
    }
    if (read.Empty()) {
        Report("no keys for", "\"" + t[0] + "\"");
        return false;
    }
    curve = read;
    return true;
}

void Parser::InType(const std::vector<std::string>& t) {
    const std::string& k = t[0];
    ParticleTypeDef& p = *mType;
    float v[2];
    if (k == "image") {
        if (t.size() == 2) p.mImageName = t[1];
        else Report("expected \"image NAME\"");
    } else if (k == "intensive") {
        if (Numbers(t, 1, v)) p.mIntensive = v[0] != 0;
    } else if (k == "rate") {
        if (!Keys(t, p.mRate, false)) return;
        // Each key over the limit is clamped and reported on its own.
        for (Curve::Key& key : p.mRate.mKeys) {
            if (key.mV[0] <= kMaxEmissionRate) continue;
            Report("rate above 100000 per second; 100000 used:", "\"" + t[0] + "\"");
            key.mV[0] = kMaxEmissionRate;
        }
    } else if (k == "burst") {
        ParticleTypeDef::Burst b;
        // "burst N" fires at 0 ms and "burst N AT" fires at AT ms. The count is clamped to
        // kMaxBurstCount and truncated, and dropped when below 1: 2.5 gives 2, and 0.5 adds
        // nothing.
        if (t.size() == 2) {
            if (!Number(t[1], v[0])) return;
        } else if (Numbers(t, 2, v)) {
            b.mAt = v[1];
        } else {
            return;
        }
        if (v[0] > float(kMaxBurstCount)) {
            Report("burst above 10000 particles; 10000 used:", "\"" + t[1] + "\"");
            v[0] = float(kMaxBurstCount);
        }
        b.mCount = v[0] >= 1 ? int(v[0]) : 0;
        if (b.mCount > 0) p.mBursts.push_back(b);
    } else if (k == "area") {
        // area and radius exclude each other; whichever line comes last decides the spawn shape.
        if (Numbers(t, 2, v)) p.mAreaW = std::fabs(v[0]), p.mAreaH = std::fabs(v[1]), p.mRadius = 0;
    } else if (k == "radius") {
        if (Numbers(t, 1, v)) p.mRadius = std::fabs(v[0]), p.mAreaW = p.mAreaH = 0;
    } else if (k == "offset") {
        if (Numbers(t, 2, v)) p.mOffsetX = v[0], p.mOffsetY = v[1];
    } else if (k == "life") {
        // Read in ms and stored in seconds: "life 500 1500" gives 0.5 to 1.5 s.
        if (Numbers(t, 2, v) && v[0] > 0 && v[1] >= v[0]) p.mLifeMin = v[0] / 1000, p.mLifeMax = v[1] / 1000;
        else Report("life needs 0 < MIN <= MAX");
    } else if (k == "speed") {
        if (Numbers(t, 2, v)) p.mSpeedMin = v[0], p.mSpeedMax = v[1];
    } else if (k == "direction") {
        // Degrees in the file become radians here.
        if (Numbers(t, 1, v)) p.mDirection = v[0] * kDegToRad;
    } else if (k == "spread") {
        if (Numbers(t, 1, v)) p.mSpread = v[0] * kDegToRad;
    } else if (k == "gravity") {
        if (Numbers(t, 2, v)) p.mGravityX = v[0], p.mGravityY = v[1];
    } else if (k == "drag") {
        if (Numbers(t, 1, v) && v[0] >= 0) p.mDrag = v[0];
    } else if (k == "size") {
        // Size, colour and alpha keys are times in the 0 to 1 life fraction, which Finish samples.
        // Their errors are reported inside Keys.
        Keys(t, p.mSize, false);
    } else if (k == "size_var") {
        // Clamped into 0 to 1.
        if (Numbers(t, 1, v)) p.mSizeVar = std::fmin(1.0f, std::fmax(0.0f, v[0]));
    } else if (k == "colour") {
        Keys(t, p.mColour, true);
    } else if (k == "alpha") {
        Keys(t, p.mAlpha, false);
    } else if (k == "angle") {
        if (Numbers(t, 2, v)) p.mAngleMin = v[0], p.mAngleMax = v[1];
    } else if (k == "spin") {
        if (Numbers(t, 2, v)) p.mSpinMin = v[0], p.mSpinMax = v[1];
    } else if (k == "frames") {
        if (t.size() == 2 && t[1] == "random") p.mFrameMode = FrameMode::Random;
        else if (t.size() == 2 && t[1] == "first") p.mFrameMode = FrameMode::First;
        else if (t.size() == 2 && t[1] == "life") p.mFrameMode = FrameMode::Life;
        else if (t.size() == 3 && t[1] == "anim" && Number(t[2], v[0]) && v[0] > 0)
            p.mFrameMode = FrameMode::Anim, p.mFrameFps = v[0];
        else Report("expected \"frames random|first|anim FPS|life\"");
    } else {
        Report("unknown statement in a particle type:", "\"" + k + "\"");
        if (OpensBlock(t)) ++mSkipDepth;
    }
}

void Parser::ResolveImages(EffectFolder& folder) {
    for (auto& em : folder.mEmitters) {
        for (ParticleTypeDef& p : em->mTypes) {
            for (const auto& img : mFile->mImages)
                if (img->mName == p.mImageName) p.mFrameSet = img;
            if (p.mFrameSet) continue;
            // Counted like other problems, but printed without a line number, since resolution
            // happens after reading.
            ++mProblems;
            std::fprintf(stderr, "Effect file \"%s\": emitter \"%s\" uses the unknown image \"%s\"\n",
                         mPath.c_str(), em->mName.c_str(), p.mImageName.c_str());
        }
    }
    for (auto& f : folder.mFolders) ResolveImages(*f);
}

} // namespace

std::unique_ptr<EffectFile> ParseEffectFile(const char* text, size_t size, const std::string& path,
                                            int* problems) {
    Parser parser(path);
    // A null text is read as empty, which leads to the missing-head report and a null result.
    std::unique_ptr<EffectFile> file = parser.Run(text ? text : "", text ? size : 0);
    if (problems) *problems = parser.Problems();
    return file;
}

} // namespace Fen
