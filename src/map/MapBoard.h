#pragma once
// The campaign map: regions of the river, a dot per level, the mission mail of an open
// level, and the buttons to the Cleandex, options, achievements and the main menu. It is
// rebuilt from the saved progress each time it is shown.
#include <memory>
#include <string>
#include <vector>

#include "src/ui/BaseBoard.h"
#include "src/map/MapRegion.h"
#include "src/ui/TGameButton.h"
#include "src/ui/Tooltip.h"

namespace Fen {

class Image;
class LayerLayout;
class MailDialog;
class Progress;
class TutorialDialog;
struct LayoutLayer;

class MapBoard : public BaseBoard, public GameButtonListener {
public:
    enum { ID_CLEANDEX = 1, ID_OPTIONS = 2, ID_BACK = 3, ID_ACHIEVEMENTS = 4 };
    static constexpr const char* kLayoutFolder = "data\\gui\\navigation_map\\";

    // progress null: the player's own. The layout is loaded on the loading thread.
    explicit MapBoard(Progress* progress = nullptr, std::string folder = kLayoutFolder);
    ~MapBoard() override;

    std::string MusicName() override { return "map"; }
    int CountLoadSteps() override;
    void LoadResources() override;
    void ResLoaded() override;
    LayerLayout* GetLayout() override { return mLayout.get(); }

    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseLeave() override;
    using Widget::OnMousePress;
    void OnMousePress(int x, int y, int button, int clickCount) override;

    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id, int clickCount) override;
    void OnGameButtonHover(int id, bool entering) override;

    // Advances every animation of the map by dt seconds (an update step is 0.01 s).
    void Animate(float dt);

    // The mission mail of an open level; one at a time.
    void OpenMail(const MapLevel& level);
    // Takes the mail out of the board; it is deleted at the next update.
    void CloseMail(MailDialog* mail);
    MailDialog* GetMail() const { return mMail; }

    // The text key of a button's tooltip in the section "Interface" (mail buttons
    // included); null for none.
    static const char* TooltipKey(int id);
    const std::wstring& TooltipText() const { return mTooltip.Text(); }

    const std::vector<std::unique_ptr<MapRegion>>& Regions() const { return mRegions; }
    MapRegion* FindRegion(const std::string& name) const;
    MapLevel* FindLevel(const std::string& token) const;
    MapLevel* HoveredLevel() const;
    int NextLevel() const { return mNextLevel; }
    TGameButton* GetButton(int id) const;

    // Game/AllLevelsEnabled of game.ini; read when the board is made.
    bool mAllLevelsEnabled = false;

private:
    // What the map's drawing shows, but for the line and the dots' pulse.
    std::vector<float> LookState() const;
    // Marks the whole map for redrawing when its look changed since the last time; true then.
    bool RedrawIfLookChanged();
    std::vector<float> mLastLook;
    std::wstring mLastTooltip;
    Progress& GetProgress() const;
    void LoadLayout();
    void CreateButtons();
    void BuildRegions();
    void AddLevels(MapRegion& region);
    void ApplyProgress();
    void SelectStartRegion();
    void OpenTutorial();
    Image* DotImageOf(const MapLevel& level) const;

    void DrawLine(Graphics& g);
    void DrawSmallPicture(Graphics& g, const MapRegion& region);
    void DrawRegion(Graphics& g, const MapRegion& region);
    void DrawHoverInfo(Graphics& g);
    void DrawTooltip(Graphics& g);

    Progress* mProgress;
    std::string mFolder;
    std::unique_ptr<LayerLayout> mLayout;
    std::vector<std::unique_ptr<MapRegion>> mRegions;  // in the order the layout names them
    std::vector<std::unique_ptr<TGameButton>> mButtons;
    std::vector<TGameButton*> mPulsingButtons;
    MailDialog* mMail = nullptr;  // owned while open
    std::vector<std::unique_ptr<MailDialog>> mClosedMails;
    TutorialDialog* mTutorial = nullptr;  // while it is open, a child of the board
    Tooltip mTooltip;

    LayoutLayer* mLine = nullptr;
    LayoutLayer* mLineClip = nullptr;
    LayoutLayer* mOpenMarker = nullptr;
    LayoutLayer* mClosedMarker = nullptr;
    Image* mDotClosed = nullptr;
    Image* mDotOrange = nullptr;
    Image* mDotGreen = nullptr;
    Image* mDotGreenFull = nullptr;
    Rect mBucksRect;
    Rect mSpecialRect;

    int mNextLevel = 1;
    float mLineOffset = 0;
    float mHighlightTime = 0;
};

} // namespace Fen
