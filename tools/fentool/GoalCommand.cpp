// fentool goal TEXT: parses one level-goal text with the game's parser and prints the goal
// record it made. No level is loaded, so "count,all" counts no items. Parse errors reach
// standard error as the log writes them.
#include <cstdio>
#include <string>

#include "framework/files/ProcessLog.h"
#include "src/play/LevelGoal.h"
#include "tools/fentool/ToolCommand.h"
#include "tools/fentool/WorldSetup.h"

namespace {

using FenTool::G;
using FenTool::Text;

int RunGoalCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: fentool goal TEXT\n");
        return 2;
    }
    Fen::Singletone<Fen::ProcessLog>::Instance().SetPlainDebugOutput(true);
    Fen::LevelGoal goal;
    goal.Parse(args[0]);
    goal.TakeLevelItems({});
    std::printf("goal money=%d/%d count=%d/%d all=%d weight=%s/%s claws=%d/%d tag=%s material=%s "
                "tag_ex=%s eco_filter=%d living=%d/%d no_escape=%d no_thief=%d progress=%s complete=%d\n",
                goal.mMoney, goal.mMoneyTarget, goal.mCount, goal.mCountTarget, goal.mCountAll ? 1 : 0,
                G(goal.mWeight).c_str(), G(goal.mWeightTarget).c_str(), goal.mClaws, goal.mClawTarget,
                Text(goal.mTag).c_str(), Text(goal.mMaterial).c_str(), Text(goal.mTagEx).c_str(),
                goal.mEcoFilter ? 1 : 0, goal.mLivingHits, goal.mLivingLimit, goal.mNoEscape ? 1 : 0,
                goal.mNoThief ? 1 : 0, G(goal.mProgress).c_str(), goal.IsComplete() ? 1 : 0);
    return 0;
}

} // namespace

FEN_TOOL_COMMAND(goal, "goal TEXT", RunGoalCommand);
