#include "src/app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/app/CrashReport.h"
#include "src/app/AutoStart.h"
#include "framework/files/PakStartup.h"
#include "framework/files/ProcessLog.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "framework/files/GameIni.h"
#include "framework/graphics/MemoryImage.h"
#include "src/ui/GameResources.h"
#include "framework/resources/ResourceManager.h"
#include "src/ui/BaseBoard.h"
#include "src/progress/Profiles.h"
#include "src/progress/Progress.h"
#include "src/audio/Musics.h"
#include "src/audio/Sounds.h"
#include "src/particles/cGlobalParticles.h"
#include "src/ui/Lang.h"
#include "src/ui/LayerLayout.h"
#include "src/menu/LoadingScreen.h"
#include "src/game/DataBlocks.h"
#include "src/game/RecordKinds.h"
#include "src/util/Bender.h"

namespace Fen {

GameApp* theApp = nullptr;

namespace {
// Where the pointer's tip sits in the cursor picture.
constexpr int kCursorHotX = 2, kCursorHotY = 2;
}

namespace {
// The crash report goes into the log's crash section, which its head links to.
void WriteCrashToLog(const char* text) {
    ProcessLog& log = Singletone<ProcessLog>::Instance();
    if (!log.EntryMutex().try_lock()) return;  // the crash came from inside the log
    log.Write(LOG_BLOCK_HEAD | LOG_NO_TIME | LOG_NO_LOCATION, "<a name='crash'>Crash dump</a>");
    log.Write(LOG_ERROR | LOG_NO_TIME | LOG_NO_LOCATION, "%s", text);
    log.Write(LOG_BLOCK_END, " ");
    log.EntryMutex().unlock();
}
} // namespace

GameApp::GameApp() {
    mProductName = "Fenwater";
    mVersionText = "0.9";
    mWindowTitle = L"Fenwater: Streams";
    mRegistryKey = "Brightfold\\";
    mRegistryKey += mProductName;
    mScreenWidth = 1024;
    mScreenHeight = 768;
    mScreenDepth = 32;
    mMusicLevel = 0.5;
    mSoundLevel = 0.5;
    mWindowedMode = false;
    mPaceByRefresh = true;
    mLoaderAutoStart = false;
    mAutoAcceleration = true;
    mScreenshotPrefix = "fenwater";
    SeedRandom(mStartSeed);
    theApp = this;
    theScreens = this;
}

GameApp::~GameApp() {
    SetCrashSink(nullptr);  // the log it writes to does not outlive the game
    if (mLoadingThread.joinable()) mLoadingThread.join();
    Profiles::SaveAtExit();
    Sounds::Instance().ReleaseAll();
    if (mWidgetManager) cGlobalParticles::RemoveFromScreen(*mWidgetManager);
    // The bot first: it follows the board it plays.
    std::vector<Widget*> owned{mAutomation.release()};
    owned.insert(owned.end(), mOverlays.rbegin(), mOverlays.rend());
    owned.push_back(mLoadingScreen);
    owned.push_back(mBoard);
    for (Widget* w : owned) {
        if (!w) continue;
        if (w->mParent) w->mParent->RemoveChild(w);
        delete w;
    }
    if (theApp == this) theApp = nullptr;
    if (theScreens == this) theScreens = nullptr;
}

void GameApp::Initialise() {
    // FEN_USER_DIR replaces the whole per-user folder (tests and demos run in a scratch folder).
    if (const char* dir = std::getenv("FEN_USER_DIR"); dir && *dir) {
        mUserDataFolder = dir;
    } else {
        mUserDataFolder = GetUserAppDataFolder();
        if (mUserDataFolder.empty()) mUserDataFolder = ".";
        mUserDataFolder.append("/").append(mProductName);
    }
    mProfilesFolder = mUserDataFolder + "/profiles/";
    CreateFolders(mUserDataFolder);
    CreateFolders(mProfilesFolder);
    Profiles::SetFolders(mUserDataFolder, mProfilesFolder);
    AppBase::Initialise();
}

void GameApp::PreSettingsHook() {
    // game.dat, game.ini and levels.ini (and game.dat built from Data when asked for).
    ConfigureGameFiles();
}

void GameApp::InitGame() {
    RemountGameArchive();  // an archive built at start-up wins over main.pak from now on
    ProcessLog& log = Singletone<ProcessLog>::Instance();
    if (!log.Open(mUserDataFolder + "/log.html"))
        std::fprintf(stderr, "Can't open the log \"%s/log.html\"\n", mUserDataFolder.c_str());
    SetCrashSink(WriteCrashToLog);

    // The manifest and the groups every screen uses; without them the game cannot run.
    ResourceManager& res = *mResourceManager;
    if (!res.ParseManifest("data\\properties\\resources.xml") || !res.LoadGroup("Common") ||
        !BindCommon(res) || !res.LoadGroup("Dialog") || !BindDialog(res)) {
        SetLoadingFailed();
        ShowFatalError(res.GetErrorText());
        return;
    }

    mNoticeFont = FONT_CORBEL;
    mLoadingLanguage = Lang::Language();
    mLoadingLayout = std::make_unique<LayerLayout>("data/gui/loading/", true, mLoadingLanguage);
    MemoryImage* pointer = IMAGE_CURSOR_POINTER ? IMAGE_CURSOR_POINTER->AsMemoryImage() : nullptr;
    for (int slot = 0; slot < 4; ++slot) SetCursorImage(slot, pointer, kCursorHotX, kCursorHotY);
    mMusics = std::make_unique<Musics>(mMusicInterface.get(), GameIniTable(), mStartSeed);
    cGlobalParticles::AddToScreen(*mWidgetManager, mScreenWidth, mScreenHeight);
    Sounds::Instance().Init(mSoundManager.get());
    Sounds::Instance().FollowEffectsLevel(&mSoundLevel);
    LoadItemMaterials(ItemMaterials());
    LoadDataBlocks(DataBlocks::Instance());
    // The plastic and rubber kinds still to collect are built from the kinds, before any
    // profile is loaded.
    Progress::Instance().Player().GetAchievements().SetItemKinds(AchievementKinds());
    BendedSet::SetCacheFolder(mUserDataFolder + "/cache");  // bent sets made at run time
    Profiles::Instance();  // the names of the profiles, and the current one
    if (!Profiles::Instance().GetCurrentProfileName().empty()) Progress::Instance().Reload();

    ShowTitle();
    mAutomation = StartAutomation(*this);
}

void GameApp::UpdateLogic() {
    AppBase::UpdateLogic();
    if (mMusics) mMusics->Update();
}

void GameApp::SetPlaylist(const std::string& name) {
    if (mMusics) mMusics->SetPlaylist(name);
}

void GameApp::ApplySoundLevel(double level) {
    mSoundLevel = level;
    if (mSoundManager) mSoundManager->SetVolume(IsMuted() ? 0.0 : 1.0);
}

void GameApp::LoadSettings() {
    AppBase::LoadSettings();
    int v;
    if (Settings() && Settings()->ReadInt("AmbientVolume", v))
        Sounds::Instance().SetAmbientLevel(v / 100.0);
    std::string language;
    if (Settings() && Settings()->ReadString("Language", language)) Lang::SetLanguage(language);
}

void GameApp::SaveMoreSettings(SettingsStore& store) {
    store.WriteInt("AmbientVolume", int(std::lround(Sounds::Instance().AmbientLevel() * 100.0)));
    store.WriteString("Language", Lang::Language());
}

std::wstring GameApp::ScreenshotNotice(const std::string& path, bool written) const {
    if (!written) return Lang::Instance()("screenshot_failed", "Interface");
    std::wstring text = Lang::Instance()("screenshot_saved", "Interface");
    std::string name = path.substr(path.find_last_of('/') + 1);
    // The file name replaces "%s" as plain text (never a format from data).
    size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, std::wstring(name.begin(), name.end()));
    return text;
}

void GameApp::OnGotFocus() {
    SetCustomCursors(true);
    if (mBoard) mBoard->OnFocusRegainedByApp();
}

void GameApp::OnLostFocus() {
    SetCustomCursors(false);
    if (mBoard) mBoard->OnFocusLostByApp();
}

} // namespace Fen
