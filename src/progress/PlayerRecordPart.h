#pragma once
// A part of the player record that keeps its own keys in the profile (the achievement
// record): PlayerInfo owns it and saves, loads and resets it together with its own fields.
namespace Fen {

class Profiles;

class PlayerRecordPart {
public:
    virtual ~PlayerRecordPart() = default;
    virtual void Save(Profiles& profiles) = 0;
    virtual void Load(Profiles& profiles) = 0;
    // Back to the state of a new profile.
    virtual void Reset() = 0;
};

} // namespace Fen
