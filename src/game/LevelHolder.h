#pragma once
// LevelHolder: keeps the level last played, one for the whole process. Asking for the same
// level again gives the kept one (its pictures marked as wanted again); asking for another
// lets the kept one go first. The screen that plays a level loads it afterwards, so a level
// played again starts afresh.
#include <cstdint>
#include <memory>
#include <string>

namespace Fen {

class GameLevel;

class LevelHolder {
public:
    static LevelHolder& Instance();

    LevelHolder();
    ~LevelHolder();
    LevelHolder(const LevelHolder&) = delete;
    LevelHolder& operator=(const LevelHolder&) = delete;

    // The level of that name: the kept one, or a new empty one (the old one deleted). The
    // view size is the screen's.
    GameLevel* GetLevel(const std::string& name, int viewWidth = 1024, int viewHeight = 768,
                        uint32_t seed = 5489u);
    // The screen that played the level is gone: the level forgets it and falls silent, and
    // stays until another is asked for.
    void Release(GameLevel* level);
    // Deletes the kept level (at shut-down, and for tests).
    void Clear();

    GameLevel* Kept() const { return mLevel.get(); }
    const std::string& KeptName() const { return mName; }
    bool InUse() const { return mInUse; }

private:
    std::unique_ptr<GameLevel> mLevel;
    std::string mName;
    bool mInUse = false;
};

} // namespace Fen
