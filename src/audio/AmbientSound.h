#pragma once
// A level's ambient sounds, one per section of the level's "sound.ini": one-shots played
// after random pauses with random volumes and pans, and loops that fade in and out with
// the board.
#include <memory>
#include <string>
#include <vector>

#include "src/util/FloatTransformer.h"

namespace Fen {

class IniTable;

class TAmbientSound : public FloatTransformerListener {
public:
    TAmbientSound(IniTable& ini, const std::string& section);
    ~TAmbientSound() override;

    void Start();
    void Stop();
    void Update(float elapsed);
    void OnValue(FloatTransformer* transformer, float value, int id) override;
    void OnFinished(FloatTransformer* transformer, int id) override;

    const std::string& Tag() const { return mTag; }
    bool IsLooping() const { return mLoop; }
    bool IsActive() const { return mActive; }
    float NextPlayTime() const { return mNextPlayTime; }

private:
    // One entry of the list chosen at random, or 0 for an empty list.
    float Pick(const std::vector<float>& list) const;
    // The ambient level the player set times [Game] AmbientMul (0 without the key).
    double VolumeFactor() const;
    void FadeTo(float target);

    std::string mTag;
    std::vector<float> mVolume, mDelay, mPause, mPan, mFade;
    bool mLoop = false;
    float mTimer = 0, mNextPlayTime = 0;
    float mFadeValue = 0;
    bool mActive = false;
    float mAmbientMul = 0;  // read once, when the level's sounds are made
    std::unique_ptr<FloatTrLine> mFadeLine;
};

using AmbientSounds = std::vector<std::unique_ptr<TAmbientSound>>;

// "data\\levels\\" + level + "\\sound.ini"; a missing file gives no ambient sounds.
void LoadAmbientSounds(const std::string& levelName, AmbientSounds& list);
void PreloadAll(AmbientSounds& list);
void StartAll(AmbientSounds& list);
void StopAll(AmbientSounds& list);
void UpdateAll(AmbientSounds& list, float elapsed);


} // namespace Fen
