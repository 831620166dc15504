// One frame of a busy level: the game board's update by one 10 ms step and the drawing of
// the whole screen (the level, its boat and cranes, the display, pop-ups and the particle
// overlay), with every piece of equipment aboard and the bot playing through the mouse.
// Reads the built program folder: `fenbench_play [--data=DIR] [--level=LevelNN]`, DIR
// defaulting to ../bin beside this program. Reports milliseconds per frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/files/GameIni.h"
#include "framework/files/ProcessLog.h"
#include "framework/files/PakInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "src/audio/Sounds.h"
#include "src/game/DataBlocks.h"
#include "src/particles/cGlobalParticles.h"
#include "src/play/GameBoard.h"
#include "src/play/PlayBot.h"
#include "src/ui/GameResources.h"
#include "src/ui/ScreenFlow.h"
#include "src/ui/TutorialDialog.h"

namespace fs = std::filesystem;
using namespace Fen;

namespace {

std::string gData;
std::string gLevel = "Level06";

// The screens a level may lead to are not shown: what opens over the board is closed at
// once (the all-items question answered "no", the report dropped).
class BenchScreens : public ScreenFlow {
public:
    void ShowBoard(BaseBoard* board) override { delete board; }
    void ShowTitle() override {}
    void ShowIntroOrMenu() override {}
    void ShowMainMenu() override {}
    void ShowMap() override {}
    void ShowProfiles() override {}
    void ShowExit() override {}
    void ShowLevel(const std::string&, const Equipment&) override {}
    void ShowShop(const std::string&) override {}
    void ShowCleandex(std::function<void()>) override {}
    void ShowAchievements() override {}
    void ShowMovie(const std::string&) override {}
    void OpenOverlay(BaseBoard* overlay) override { mOpened.emplace_back(overlay); }
    void CloseOverlay(BaseBoard*) override {}
    void ShowOptions() override {}
    void CloseOptions() override {}
    void ShowAbout(bool, std::function<void()>) override {}
    void CloseAbout() override {}
    void AddLoadStep() override {}
    double LoadProgress() const override { return 1; }
    void LoadingScreenFinished(LoadingScreen*) override {}
    std::vector<std::unique_ptr<BaseBoard>> mOpened;
};

// The game's data, fonts, item kinds and effects, once.
struct Game {
    ResourceManager mResources;
    WidgetManager mWidgets{nullptr, 1024, 768};
    MemoryImage mScreen{1024, 768};
    BenchScreens mScreens;
    bool mOk = false;

    Game() {
        // The sounds are not played here: their log lines would only fill the report.
        Singletone<ProcessLog>::Instance().SetDebugOutput(false);
        fs::current_path(gData);
        if (fs::exists("main.pak")) GamePakInterface().MountArchive("main.pak");
        LoadGameIniTables();
        mOk = mResources.ParseManifest("data\\properties\\resources.xml") && mResources.LoadGroup("Common") &&
              BindCommon(mResources);
        LoadItemMaterials(ItemMaterials());
        LoadDataBlocks(DataBlocks::Instance());
        Sounds::Instance().Init(nullptr);
        mWidgets.SetImage(&mScreen);
        mWidgets.SetMouseRects(Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 768));
        cGlobalParticles::AddToScreen(mWidgets, 1024, 768);
        theScreens = &mScreens;
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void Play(PlayBot::Action a, WidgetManager& wm) {
    if (a.mKind == PlayBot::Action::NONE) return;
    wm.OnMouseMove(a.mX, a.mY);
    if (a.mKind != PlayBot::Action::CLICK) return;
    const int count = a.mButton == 1 ? -1 : 1;
    wm.OnMousePress(a.mX, a.mY, count);
    wm.OnMouseRelease(a.mX, a.mY, count);
}

void BusyLevelFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.mOk) {
        state.SkipWithError(("the program folder " + gData + " is not built").c_str());
        return;
    }
    SeedRandom(12345);
    Equipment all;
    for (int n = 1; n <= kEquipmentCount; ++n) all.Set(n);
    auto board = std::make_unique<GameBoard>(gLevel, all);
    board->SetBounds(0, 0, 1024, 768);
    board->PrepareBoard();
    board->ResLoaded();
    game.mWidgets.AddChild(board.get());
    PlayBot bot(*board);
    bot.mOut = [](const std::string&) {};
    int wait = 0, frames = 0;
    // A minute into the level: the bot has been fishing and the water is busy.
    auto frame = [&] {
        if (--wait <= 0) {
            PlayBot::Action a = bot.Next();
            Play(a, game.mWidgets);
            wait = a.mWait;
        }
        game.mWidgets.UpdateFrame();
        game.mWidgets.DrawScreen();
        // A tip over the board (the first bonus) is read at once.
        for (Widget* child : std::vector<Widget*>(board->mChildren.begin(), board->mChildren.end()))
            if (auto* tip = dynamic_cast<TutorialDialog*>(child)) {
                tip->Close();
                delete tip;
            }
        ++frames;
    };
    for (int i = 0; i < 6000 && !board->mWon && !board->mLost; ++i) frame();
    for (auto _ : state) {
        if (board->mWon || board->mLost) {
            state.SkipWithError("the level ended");
            break;
        }
        frame();
    }
    state.counters["catches"] = board->GetCounts().mCatches;
    state.counters["shots"] = board->GetCounts().mShots;
    game.mWidgets.RemoveChild(board.get());
    game.mScreens.mOpened.clear();
    board.reset();
    cGlobalParticles::Instance().ClearEffects();
}
BENCHMARK(BusyLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

} // namespace

int main(int argc, char** argv) {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    gData = n > 0 ? (fs::path(std::string(self, size_t(n))).parent_path() / ".." / "bin").string() : "../bin";
    for (int i = 1; i < argc; ++i) {
        const bool data = std::strncmp(argv[i], "--data=", 7) == 0;
        const bool level = std::strncmp(argv[i], "--level=", 8) == 0;
        if (!data && !level) continue;
        (data ? gData : gLevel) = argv[i] + (data ? 7 : 8);
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
