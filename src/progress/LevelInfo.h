#pragma once
// The record of one campaign level: won, best money, secondary goal met and the special
// items found. Stored as one entry of the profile's Levels section, in the text form
// "c,r,m,s" followed, when items were found, by ",n" and the n item names.
#include <set>
#include <string>

namespace Fen {

class LevelInfoBase {
public:
    explicit LevelInfoBase(std::string name) : mName(std::move(name)) {}
    virtual ~LevelInfoBase() = default;
    virtual std::string Serialise() const = 0;
    virtual void Load(const std::string& text) = 0;

    const std::string& Name() const { return mName; }

protected:
    std::string mName;
};

class LevelInfo : public LevelInfoBase {
public:
    using LevelInfoBase::LevelInfoBase;

    // "1,0.000,1250,1,2,A,B": completed, real value, best money, secondary met, items.
    std::string Serialise() const override;
    // Fields that are missing or no numbers read as 0; empty item names are dropped.
    // Every saved field is replaced; the just-completed marker is left alone.
    void Load(const std::string& text) override;

    // The map's "full" marker: exactly three special items found.
    bool IsFull() const { return mSpecialItems.size() == 3; }

    bool mCompleted = false;
    bool mJustCompleted = false;  // won through the scenario; cleared when a level starts
    float mRealValue = 0;         // kept as read; nothing in the game changes it
    int mBestMoney = 0;
    bool mSecondaryMet = false;
    std::set<std::string> mSpecialItems;
};

} // namespace Fen
