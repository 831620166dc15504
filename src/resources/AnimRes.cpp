/*
 * Fills an AnimRes's animations from its file on Load and keeps the attached instances in step.
 * Load clears the map and reads one of two kinds of file. A ".anm" ini file gives one animation
 * per section, with one image per frame named from a mask and a numbering; any other file is one
 * image and a one-frame animation named "". Every frame's source rectangle is then set to its
 * image's size, and each instance is told the resource loaded. Unload tells the instances their
 * animations are gone before clearing the map, and the destructor cuts them loose.
 */
#include "src/resources/AnimRes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "framework/files/IniDocument.h"
#include "framework/files/ProcessLog.h"
#include "framework/graphics/ImageLoader.h"
#include "src/resources/AnimInstance.h"

namespace Fen {

namespace {

// A broken file must not ask for millions of frame files or a number millions of digits wide.
constexpr int kMaxFrames = 1024;
constexpr int kMaxNumberWidth = 16;

// "x y w h"; numbers that are missing or unreadable give 0.
Rect ReadRect(const std::string& text) {
    std::istringstream in(text);
    int v[4] = {0, 0, 0, 0};
    for (int& n : v) {
        std::string token;
        if (!(in >> token)) break;
        n = std::atoi(token.c_str());
    }
    return Rect(v[0], v[1], v[2], v[3]);
}

bool IsDurationToken(const std::string& token) {
    // The token comes from stream extraction, so it is never empty; a leading digit, '.' or ','
    // makes it a duration ("2.5"), anything else an event name ("shoot").
    char c = token[0];
    return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

std::string PaddedNumber(long long number, int width) {
    char buf[64];
    // Zero-padded to the width: 7 with width 3 gives "007", and width 0 gives plain "7".
    std::snprintf(buf, sizeof buf, "%0*lld", width, number);
    return buf;
}

} // namespace

AnimRes::AnimRes(const std::string& fileName, MultiTypeMapHolder& holder)
    : ResObjDer<ResObj, AnimRes>(fileName, holder) {}

AnimRes::~AnimRes() {
    // The instances drop their pointer, so their destructors will not Detach from the deleted
    // resource.
    for (AnimInstance* instance : mInstances) instance->ResourceGone();
    mInstances.clear();
}

MemoryImage* AnimRes::LoadImg(const std::string& path) {
    MemoryImage* image = LoadImageFile(path, true);
    if (!image) FEN_LOG_ERROR("Can't load image: %s", path.c_str());
    return image;
}

const Animation* AnimRes::Find(const std::string& name) const {
    auto it = mAnims.find(name);
    return it == mAnims.end() ? nullptr : &it->second;
}

const Animation* AnimRes::First(std::string* name) const {
    if (mAnims.empty()) return nullptr;
    if (name) *name = mAnims.begin()->first;
    return &mAnims.begin()->second;
}

void AnimRes::Attach(AnimInstance* instance) { mInstances.push_back(instance); }

void AnimRes::Detach(AnimInstance* instance) {
    mInstances.erase(std::remove(mInstances.begin(), mInstances.end(), instance), mInstances.end());
}

void AnimRes::Load() {
    ResObj::Load();
    FEN_LOG_MESSAGE("AnimRes::Prepare[file name=\"%s\"]\n", mFileName.c_str());
    mAnims.clear();
    size_t dot = mFileName.rfind('.');
    // Only a case-sensitive "anm" after the last dot selects the animation file format.
    if (dot != std::string::npos && mFileName.compare(dot + 1, std::string::npos, "anm") == 0)
        LoadAnm();
    else
        LoadSingleImage();

    for (auto& [name, anim] : mAnims)
        for (AnimFrame& f : anim.mFrames) {
            MemoryImage* image = anim.ImageOf(f);
            // A frame whose image did not load gets an empty default Rect.
            f.mSrcRect = image ? Rect(0, 0, image->GetWidth(), image->GetHeight()) : Rect();
        }
    // Runs after every frame's source rectangle is set, so the instances see finished animations.
    for (AnimInstance* instance : mInstances) instance->ResourceLoaded();
}

void AnimRes::LoadAnm() {
    // Frame images sit in a folder named like the file without its extension, with a subfolder per
    // section and backslash separators.
    const std::string folder = mFileName.substr(0, mFileName.rfind('.')) + "\\";
    IniDocument ini;
    if (!ini.LoadFromPak(mFileName)) {
        FEN_LOG_ERROR("Can't load file: \"%s\"", mFileName.c_str());
        return;
    }
    // Declared outside the loop: a section's hit_rect carries over to the later sections that give
    // none.
    Rect hitRect(-1, -1, -1, -1);
    for (const std::string& section : ini.GetSectionNames()) {
        // A repeated section name stops reading the remaining sections, not just that one.
        if (mAnims.count(section)) break;  // a repeated name ends the file
        auto value = [&](const char* key) { return ini.GetValue(section, key); };
        Animation anim;
        std::string hit = value("hit_rect");
        if (!hit.empty()) hitRect = ReadRect(hit);
        // atoi and atof yield 0 for text that does not start with a number, so absent settings
        // read as 0.
        anim.mFrameStart = std::atoi(value("frame_start").c_str());
        anim.mFrameStep = std::atoi(value("frame_step").c_str());
        anim.mFrameCount = std::atoi(value("frame_count").c_str());
        anim.mVelocity = float(std::atof(value("velocity").c_str()));
        // Only the exact value 1 turns looping (and ping-pong below) on.
        anim.mLoop = std::atoi(value("loop").c_str()) == 1;
        anim.mPingPong = std::atoi(value("ping_pong").c_str()) == 1;
        const float delay = float(std::atof(value("frame_delay").c_str()));
        // Frame counts above the limit are cut down to it; a zero or negative count gives an
        // animation with no frames.
        if (anim.mFrameCount > kMaxFrames) {
            FEN_LOG_ERROR("Too many frames (%d) in \"%s\" [%s]; %d kept", anim.mFrameCount,
                          mFileName.c_str(), section.c_str(), kMaxFrames);
            anim.mFrameCount = kMaxFrames;
        }
        std::string mask = value("mask");
        size_t prefixEnd = mask.find_last_not_of('?');
        prefixEnd = prefixEnd == std::string::npos ? 0 : prefixEnd + 1;
        const int width = std::min(int(mask.size() - prefixEnd), kMaxNumberWidth);
        const std::string prefix = mask.substr(0, prefixEnd);

        for (int i = 0; i < anim.mFrameCount; ++i) {
            // Computed in long long so a large start or step cannot overflow int.
            const long long number = (long long)i * anim.mFrameStep + anim.mFrameStart;
            const std::string frameName = prefix + PaddedNumber(number, width);
            const std::string path = folder + section + "\\" + frameName;
            anim.mImages.emplace_back(LoadImg(path));
            anim.mImagePaths.push_back(path);
            AnimFrame frame;
            frame.mDuration = delay;
            frame.mImageIndex = i;
            frame.mHitRect = hitRect;
            // Each frame may have a key named after its frame file. A duration token there
            // overrides frame_delay, and any other token becomes the frame's event; the last event
            // token wins.
            std::istringstream settings(value(frameName.c_str()));
            std::string token;
            while (settings >> token) {
                if (IsDurationToken(token))
                    frame.mDuration = float(std::atof(token.c_str()));
                else
                    anim.mEvents[i] = token;
            }
            // A key named by the frame name plus "ofs" replaces the inherited hit rectangle for
            // this frame.
            std::string ofs = value((frameName + "ofs").c_str());
            if (!ofs.empty()) frame.mHitRect = ReadRect(ofs);
            anim.mFrames.push_back(frame);
        }
        if (anim.mPingPong)
            for (int i = anim.mFrameCount - 1; i >= 0; --i) anim.mFrames.push_back(anim.mFrames[i]);
        mAnims.emplace(section, std::move(anim));
    }
}

void AnimRes::LoadSingleImage() {
    Animation anim;
    anim.mFrameStart = 0;
    anim.mFrameStep = 1;
    anim.mFrameCount = 1;
    anim.mVelocity = 1.0f;
    AnimFrame frame;
    frame.mDuration = 1.0f;
    // The single image gets a zero hit rectangle, and its one-second frame.
    frame.mHitRect = Rect(0, 0, 0, 0);
    anim.mFrames.push_back(frame);
    anim.mImages.emplace_back(LoadImg(mFileName));
    anim.mImagePaths.push_back(mFileName);
    // The empty name makes this the only entry and so the one First returns.
    mAnims.emplace("", std::move(anim));
}

void AnimRes::Unload() {
    ResObj::Unload();
    // The instances must drop their pointers before the map is cleared, or they would keep
    // pointers into freed animations.
    for (AnimInstance* instance : mInstances) instance->AnimationsGone();
    mAnims.clear();
}

} // namespace Fen
