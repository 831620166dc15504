// One frame of a busy level: the game board's update by one 10 ms step and the drawing of
// the whole screen (the level, its boat and cranes, the display, pop-ups and the particle
// overlay), with every piece of equipment aboard and the bot playing through the mouse.
// Reads the built program folder: `fenbench_play [--data=DIR] [--level=LevelNN]`, DIR
// defaulting to ../bin beside this program. Reports milliseconds per frame.
//
// `fenbench_play --report [--level=LevelNN]` prints, in one run, the level's load time, the
// frame's median and 95th percentile at the processor's widest kernels and on the plain
// path (blocks of frames taken in turn, so both see the same play and the same machine
// load) and the resident memory. `fenbench_play --scan=A,B,...` plays each level a
// while and prints its frame median, to find the busiest.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/files/GameIni.h"
#include "framework/files/ProcessLog.h"
#include "framework/files/PakInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/renderer/SpanKernels.h"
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

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One level on the screen with every piece of equipment and the bot playing.
class Session {
public:
    explicit Session(const std::string& level) : mGame(TheGame()) {
        SeedRandom(12345);
        Equipment all;
        for (int n = 1; n <= kEquipmentCount; ++n) all.Set(n);
        // The load as the game does it: the board made and prepared, its resources loaded,
        // entered and drawn once.
        const auto start = std::chrono::steady_clock::now();
        mBoard = std::make_unique<GameBoard>(level, all);
        mBoard->SetBounds(0, 0, 1024, 768);
        mBoard->PrepareBoard();
        mBoard->LoadResources();
        mBoard->ResLoaded();
        mGame.mWidgets.AddChild(mBoard.get());
        mGame.mWidgets.DrawScreen();
        mLoadMs = MsSince(start);
        mBot = std::make_unique<PlayBot>(*mBoard);
        mBot->mOut = [](const std::string&) {};
    }
    ~Session() {
        mGame.mWidgets.RemoveChild(mBoard.get());
        mGame.mScreens.mOpened.clear();
        mBot.reset();
        mBoard.reset();
        cGlobalParticles::Instance().ClearEffects();
    }
    bool Over() const { return mBoard->mWon || mBoard->mLost; }

    void Frame() {
        if (--mWait <= 0) {
            PlayBot::Action a = mBot->Next();
            Play(a, mGame.mWidgets);
            mWait = a.mWait;
        }
        mGame.mWidgets.UpdateFrame();
        mGame.mWidgets.DrawScreen();
        // A tip over the board (the first bonus) is read at once.
        for (Widget* child : std::vector<Widget*>(mBoard->mChildren.begin(), mBoard->mChildren.end()))
            if (auto* tip = dynamic_cast<TutorialDialog*>(child)) {
                tip->Close();
                delete tip;
            }
    }
    // A minute into the level: the bot has been fishing and the water is busy.
    void WarmUp(int frames = 6000) {
        for (int i = 0; i < frames && !Over(); ++i) Frame();
    }

    Game& mGame;
    std::unique_ptr<GameBoard> mBoard;
    std::unique_ptr<PlayBot> mBot;
    int mWait = 0;
    double mLoadMs = 0;
};

void BusyLevelFrame(benchmark::State& state) {
    if (!TheGame().mOk) {
        state.SkipWithError(("the program folder " + gData + " is not built").c_str());
        return;
    }
    Session session(gLevel);
    session.WarmUp();
    for (auto _ : state) {
        if (session.Over()) {
            state.SkipWithError("the level ended");
            break;
        }
        session.Frame();
    }
    state.counters["catches"] = session.mBoard->GetCounts().mCatches;
    state.counters["shots"] = session.mBoard->GetCounts().mShots;
}
BENCHMARK(BusyLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// VmHWM and VmRSS of this process in MB.
void ResidentMemory(double& peak, double& now) {
    std::ifstream in("/proc/self/status");
    std::string line;
    peak = now = 0;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024.0;
        if (line.rfind("VmRSS:", 0) == 0) now = std::stod(line.substr(6)) / 1024.0;
    }
}

int Report() {
    if (!TheGame().mOk) {
        std::fprintf(stderr, "the program folder %s is not built\n", gData.c_str());
        return 1;
    }
    const CpuLevel best = MaxCpuLevel();
    const CpuLevel levels[2] = {best, CpuLevel::Scalar};
    Session session(gLevel);
    std::printf("level %s  load %.1f ms (first load in the process)\n", gLevel.c_str(), session.mLoadMs);
    session.WarmUp();
    // Blocks of frames at each kernel level in turn: the same play and the same machine load.
    std::vector<double> times[2];
    constexpr int kBlock = 50, kFrames = 2000;
    for (int i = 0; i < 2 * kFrames && !session.Over(); ++i) {
        const int which = (i / kBlock) % 2;
        SetCpuLevel(levels[which]);
        const auto start = std::chrono::steady_clock::now();
        session.Frame();
        times[which].push_back(MsSince(start));
    }
    SetCpuLevel(best);
    if (session.Over()) std::printf("(the level ended before all frames were measured)\n");
    for (int which = 0; which < 2; ++which)
        std::printf("frame %-7s median %.3f ms  p95 %.3f ms  (%zu frames, update + draw)\n",
                    CpuLevelName(levels[which]), Percentile(times[which], 0.5),
                    Percentile(times[which], 0.95), times[which].size());
    double peak, now;
    ResidentMemory(peak, now);
    std::printf("memory  VmHWM %.1f MB  VmRSS %.1f MB (in the level)\n", peak, now);
    std::printf("catches %d  shots %d\n", session.mBoard->GetCounts().mCatches,
                session.mBoard->GetCounts().mShots);
    return 0;
}

// Each level a while into play: its frame median, loudest first at the end.
int Scan(const std::string& list) {
    if (!TheGame().mOk) return 1;
    std::vector<std::pair<double, std::string>> found;
    std::stringstream names(list);
    std::string level;
    while (std::getline(names, level, ',')) {
        if (level.empty()) continue;
        Session session(level);
        session.WarmUp(1500);
        std::vector<double> times;
        for (int i = 0; i < 200 && !session.Over(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            session.Frame();
            times.push_back(MsSince(start));
        }
        const double median = Percentile(times, 0.5);
        std::printf("%-9s load %6.1f ms  frame median %.3f ms  p95 %.3f ms%s\n", level.c_str(),
                    session.mLoadMs, median, Percentile(times, 0.95),
                    session.Over() ? "  (ended early)" : "");
        std::fflush(stdout);
        found.emplace_back(median, level);
    }
    if (found.empty()) return 1;
    std::sort(found.begin(), found.end());
    std::printf("busiest %s\n", found.back().second.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    gData = n > 0 ? (fs::path(std::string(self, size_t(n))).parent_path() / ".." / "bin").string() : "../bin";
    bool report = false;
    std::string scan;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--data=", 0) == 0) gData = arg.substr(7);
        else if (arg.rfind("--level=", 0) == 0) gLevel = arg.substr(8);
        else if (arg == "--report") report = true;
        else if (arg.rfind("--scan=", 0) == 0) scan = arg.substr(7) + ",";
        else continue;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    if (report) return Report();
    if (!scan.empty()) return Scan(scan);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
