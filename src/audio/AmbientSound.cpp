/*
 * Builds a level's ambient sounds from its sound.ini, one per section, each holding lists of
 * volume, pan, pause and fade values that are picked at random on each use. A looping sound starts
 * playing at once and is faded in and out through a FloatTrLine; its OnValue and OnFinished
 * callbacks set the playing volume and stop the sound after a fade-out. A non-looping sound is
 * played again by Update after a random pause. The usual order is LoadAmbientSounds, PreloadAll,
 * StartAll, UpdateAll on each update, then StopAll.
 */
#include "src/audio/AmbientSound.h"

#include <cstdlib>

#include "framework/files/GameIni.h"
#include "framework/files/IniTable.h"
#include "framework/util/Random.h"
#include "src/audio/Sounds.h"

namespace Fen {

namespace {
// Each entry is parsed with atof, so an entry that is not a number becomes 0.
std::vector<float> Numbers(IniTable& ini, const std::string& section, const std::string& key) {
    std::vector<float> out;
    for (const std::string& s : ini.GetList(section, key)) out.push_back(float(std::atof(s.c_str())));
    return out;
}
} // namespace

TAmbientSound::TAmbientSound(IniTable& ini, const std::string& section) : mTag(section) {
    mAmbientMul = GameIniTable().GetFloat("Game", "AmbientMul", 0.0f);
    mVolume = Numbers(ini, section, "volume");
    mDelay = Numbers(ini, section, "delay");
    mPause = Numbers(ini, section, "pause");
    mPan = Numbers(ini, section, "pan");
    mFade = Numbers(ini, section, "fade");
    mLoop = ini.GetInt(section, "loop", 0) == 1;
}

TAmbientSound::~TAmbientSound() = default;

double TAmbientSound::VolumeFactor() const {
    return Sounds::Instance().AmbientLevel() * mAmbientMul;
}

// An empty list gives 0, which means zero volume, zero pan, or no wait before the next play.
float TAmbientSound::Pick(const std::vector<float>& list) const {
    if (list.empty()) return 0;
    return list[size_t(Rand()) % list.size()];
}

// Replaces any running fade and starts from the current fade value. The duration is a random fade
// entry, and this object receives each step through OnValue.
void TAmbientSound::FadeTo(float target) {
    mFadeLine = std::make_unique<FloatTrLine>(FloatTrLine::FromTo(mFadeValue, target, Pick(mFade)));
    mFadeLine->AddListener(this);
}

void TAmbientSound::Start() {
    mTimer = mNextPlayTime = 0;
    mActive = true;
    if (mLoop) {
        // The loop itself starts here; its fade then sets the volume.
        Sounds::Instance().StartPlay(mTag, false, mFadeValue * Pick(mVolume) * VolumeFactor(),
                                     0, true);
        FadeTo(1);
    }
}

void TAmbientSound::Stop() {
    mTimer = mNextPlayTime = 0;
    if (mActive) mActive = false;
    if (mLoop) FadeTo(0);
    else Sounds::Instance().StopPlay(mTag);
}

void TAmbientSound::Update(float elapsed) {
    // The fade advances even when the sound is inactive, so a loop's fade-out after Stop still
    // runs to its end.
    if (mFadeLine && !mFadeLine->Update(elapsed)) mFadeLine.reset();
    if (!mActive || mLoop) return;
    mTimer += elapsed;
    // With a pause list of {3}, the first update plays the sound at once, and after that it plays
    // each time 3 seconds have elapsed.
    if (mTimer >= mNextPlayTime) {
        mTimer = 0;
        mNextPlayTime = Pick(mPause);
        Sounds::Instance().Play(mTag, Pick(mVolume) * VolumeFactor(), Pick(mPan), true);
    }
}

void TAmbientSound::OnValue(FloatTransformer*, float value, int) {
    mFadeValue = value;
    // A fresh volume entry is picked on each step, so a loop with several volume entries may
    // change level between steps.
    Sounds::Instance().SetPlayVolume(mTag, Pick(mVolume) * VolumeFactor() * value);
}

void TAmbientSound::OnFinished(FloatTransformer*, int) {
    // A finished fade-out ends the loop; a finished fade-in keeps it playing.
    if (mFadeValue <= 0) Sounds::Instance().StopPlay(mTag);
}

void LoadAmbientSounds(const std::string& levelName, AmbientSounds& list) {
    list.clear();
    IniTable ini;
    // A level with no sound.ini leaves the list empty.
    if (!ini.Load("data\\levels\\" + levelName + "\\sound.ini")) return;
    for (const std::string& section : ini.GetSectionNames())
        list.push_back(std::make_unique<TAmbientSound>(ini, section));
}

void PreloadAll(AmbientSounds& list) {
    for (auto& s : list) Sounds::Instance().Preload(s->Tag());
}

void StartAll(AmbientSounds& list) {
    for (auto& s : list) s->Start();
}

void StopAll(AmbientSounds& list) {
    for (auto& s : list) s->Stop();
}

void UpdateAll(AmbientSounds& list, float elapsed) {
    for (auto& s : list) s->Update(elapsed);
}

} // namespace Fen
