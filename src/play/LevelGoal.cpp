/*
 * Keeps one level goal. Parse reads parts joined by '*', each a name and its values joined by ',',
 * into targets and conditions. TakeLevelItems sizes count and hidden-items goals from the level's
 * items. The On... events then move the progress, a value clamped to 0..1, and return the amount
 * gained as text, or an empty string. Guard conditions (living hits, escapes, thieves) start at
 * full progress and drop on a breach, calling mOnFailed. Animate eases the shown bar and glow
 * towards the progress, and StatusText gives the state as text.
 */
#include "src/play/LevelGoal.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/files/ProcessLog.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"

namespace Fen {

namespace {

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        // Empty fields are kept and each field is trimmed: "a, ,b" gives "a", "" and "b", and an
        // empty text gives one empty field.
        out.push_back(Trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// The whole text as a number; 0 when it is not one (so "must be > 0" catches it).
double Number(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be read: "12kg" or an overflowing value gives 0.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return 0;
    return v;
}

int WholeNumber(const std::string& text) {
    const double v = Number(text);
    // A fraction or a value beyond ±2e9 gives 0, so "3.5" fails every > 0 check.
    if (v != std::floor(v) || v > 2e9 || v < -2e9) return 0;
    return int(v);
}

bool Matches(const std::string& wanted, const std::string& actual) {
    // An empty filter accepts anything.
    return wanted.empty() || wanted == actual;
}

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string FormatWeight(float w) {
    char buf[32];
    // A light item would fly as "0": the first decimal says what it weighed.
    if (w < 1.0f) std::snprintf(buf, sizeof buf, "%.1f", double(w));
    else std::snprintf(buf, sizeof buf, "%d", int(w));
    return buf;
}

} // namespace

std::vector<std::string> LevelGoal::Parse(const std::string& text) {
    std::vector<std::string> errors;
    bool anyPart = false, hasWeight = false, hasMaterial = false;
    // Example: "weight,50*material,iron" sets a 50 kg target counted only in iron. Empty parts,
    // such as the one after a trailing '*', are skipped. values[0] always exists, because Split
    // returns at least one field.
    for (const std::string& part : Split(text, '*')) {
        if (part.empty()) continue;
        std::vector<std::string> values = Split(part, ',');
        anyPart = true;
        hasWeight = hasWeight || values[0] == "weight";
        hasMaterial = hasMaterial || values[0] == "material";
        ParsePart(values, errors);
    }
    if (!anyPart) errors.push_back("No one condition defined");
    if (hasMaterial && !hasWeight) errors.push_back("Part \"material\" can be used only with part part \"weight\"");
    // Read after all parts: the guard parts set progress to 1, so a goal made only of them is
    // complete from the start.
    mCompleteAtStart = IsComplete();

    if (!errors.empty()) {
        ProcessLog& log = Singletone<ProcessLog>::Instance();
        // The log's entry mutex is held across the head, the errors and the end, so they are
        // written as one block.
        std::lock_guard<std::recursive_mutex> lock(log.EntryMutex());
        log.Write(LOG_BLOCK_HEAD, "Error parsing level goal");
        for (const std::string& e : errors) FEN_LOG_ERROR("%s", e.c_str());
        log.Write(LOG_BLOCK_END, "%s", "");
    }
    return errors;
}

void LevelGoal::ParsePart(const std::vector<std::string>& values, std::vector<std::string>& errors) {
    const std::string& name = values[0];
    const size_t n = values.size();
    // The count includes the name: "bucks,100" has n of 2.
    auto twoParams = [&]() {
        if (n == 2) return true;
        errors.push_back("Part \"" + name + "\": there must be 2 params");
        return false;
    };
    auto oneParam = [&]() {
        if (n == 1) return true;
        errors.push_back("Part \"" + name + "\": there must be 1 param");
        return false;
    };

    if (name == "bucks") {
        if (!twoParams()) return;
        const int money = WholeNumber(values[1]);
        if (money > 0) mMoneyTarget = money;
        else errors.push_back("Part \"bucks\": money must be > 0");
    } else if (name == "count") {
        if (!twoParams()) return;
        if (values[1] == "all") {
            mCountAll = true;
            return;
        }
        const int count = WholeNumber(values[1]);
        if (count > 0) mCountTarget = count;
        else errors.push_back("Part \"count\": items count must be > 0 or \"all\"");
    } else if (name == "weight") {
        if (!twoParams()) return;
        const double w = Number(values[1]);
        if (w > 0) mWeightTarget = float(w);
        else errors.push_back("Part \"weight\": items weight must be > 0");
    } else if (name == "claw") {
        if (!twoParams()) return;
        const int claws = WholeNumber(values[1]);
        if (claws > 0) mClawTarget = claws;
        else errors.push_back("Part \"claw\": deploy claw count be > 0");
    } else if (name == "tag" || name == "material" || name == "tag_ex") {
        if (!twoParams()) return;
        if (values[1].empty()) {
            errors.push_back(name == "tag"        ? "Part \"tag\": tag name must not be void string"
                             : name == "material" ? "Part \"material\": material name must not be void string"
                                                  : "Part \"tag_ex\": tag_ex (object tag) name must not be void string");
            return;
        }
        (name == "tag" ? mTag : name == "material" ? mMaterial : mTagEx) = values[1];
    } else if (name == "not_distrib_living") {
        if (n != 1 && n != 2) {
            errors.push_back("Part \"not_distrib_living\": there must be 1 or 2 param");
            return;
        }
        // A bare "not_distrib_living" allows one hit; a bad limit is reported and falls back to 1.
        int limit = 1;
        if (n == 2) {
            limit = WholeNumber(values[1]);
            if (limit <= 0) {
                // Without a limit the goal could never fail; one hit is the plain rule.
                errors.push_back("Part \"not_distrib_living\": hits count must be > 0");
                limit = 1;
            }
        }
        mLivingLimit = limit;
        // Guard conditions begin met and can only lose progress.
        mProgress = mStartProgress = 1;
    } else if (name == "not_esqape_generated") {
        if (!oneParam()) return;
        mNoEscape = true;
        mProgress = mStartProgress = 1;
    } else if (name == "not_thief_trash") {
        if (!oneParam()) return;
        mNoThief = true;
        mProgress = mStartProgress = 1;
    } else if (name == "eco_filter") {
        if (!oneParam()) return;
        mEcoFilter = true;
    } else {
        errors.push_back("Condition type not defined");
    }
}

void LevelGoal::TakeLevelItems(const std::vector<Dragable*>& items) {
    // Generators and items already collected never count.
    auto catchable = [](const Dragable* d) { return d && d->mBlock && !d->mIsGenerator && !d->mCollected; };
    // With "count,all", the target is every catchable garbage item of the level, whatever its
    // tag_ex.
    if (mCountAll) {
        mCountTarget = 0;
        for (const Dragable* d : items)
            if (catchable(d) && d->mBlock->mType == ITEM_GARBAGE) ++mCountTarget;
        return;
    }
    // Otherwise this only sizes a tag_ex goal that has no count and no escape guard. It counts one
    // per item with that tag_ex, and for "hidden" it also keeps a tally per kind name: three items
    // of kind A and one of kind B give A 3 and B 1.
    if (mCountTarget > 0 || mTagEx.empty() || mNoEscape) return;
    mCountTarget = 0;
    mHidden.clear();
    for (const Dragable* d : items) {
        if (!catchable(d) || d->mTagEx != mTagEx) continue;
        ++mCountTarget;
        if (mTagEx != "hidden") continue;
        auto it = std::find_if(mHidden.begin(), mHidden.end(),
                               [&](const HiddenKind& h) { return h.mKind == d->mBlock->mName; });
        if (it == mHidden.end()) mHidden.push_back({d->mBlock->mName, 1});
        else ++it->mLeft;
    }
}

bool LevelGoal::IsComplete() const {
    // A hit-limit guard stays complete until its last allowed hit brings progress to 0; every
    // other goal needs exactly 1.
    if (mLivingLimit > 0) return mProgress > 0;
    return mProgress == 1.0f;
}

void LevelGoal::SetProgress(float value) { mProgress = std::clamp(value, 0.0f, 1.0f); }

void LevelGoal::Fail() {
    SetProgress(0);
    if (mOnFailed) mOnFailed();
}

std::string LevelGoal::OnCollected(const Dragable* item, int money, int extra) {
    const DragableDataBlock* block = item ? item->mBlock : nullptr;
    if (item) {
        // An item outside the tag or tag_ex filter counts for nothing, not even money.
        if (!Matches(mTag, block ? block->mTag : "") || !Matches(mTagEx, item->mTagEx)) return "";
        if (mTagEx == "hidden" && block) {
            auto it = std::find_if(mHidden.begin(), mHidden.end(),
                                   [&](const HiddenKind& h) { return h.mKind == block->mName; });
            // A kind leaves the list when its last item is found, so Hidden() holds only what
            // remains.
            if (it != mHidden.end() && --it->mLeft <= 0) mHidden.erase(it);
        }
    }
    if (mMoneyTarget > 0) {
        // An eco_filter goal counts the extra amount instead of the money. With a target of 500,
        // payments of 120 and then 400 give progress 0.24, then 1 after clamping.
        const int paid = mEcoFilter ? extra : money;
        mMoney += paid;
        SetProgress(float(mMoney) / float(mMoneyTarget));
        return paid > 0 ? std::to_string(paid) : "";
    }
    // Money is the only measure a null item can feed.
    if (!item) return "";
    if (mWeightTarget != 0) {
        float w = 0;
        // With a material set, only that material's weight counts, and an item without it gives
        // nothing.
        if (block && mMaterial.empty()) {
            w = block->Weight();
        } else if (block) {
            auto it = block->mMaterials.find(mMaterial);
            w = it == block->mMaterials.end() ? 0.0f : it->second;
        }
        if (w <= 0) return "";
        mWeight += w;
        SetProgress(mWeight / mWeightTarget);
        return FormatWeight(w);
    }
    // The first target set decides the measure: money, then weight, then count.
    if (mCountTarget > 0) {
        ++mCount;
        SetProgress(float(mCount) / float(mCountTarget));
        return "1";
    }
    return "";
}

std::string LevelGoal::OnClawFired() {
    if (mClawTarget <= 0) return "";
    ++mClaws;
    SetProgress(float(mClaws) / float(mClawTarget));
    return "1";
}

std::string LevelGoal::OnCreatureHit() {
    if (mLivingLimit <= 0) return "";
    ++mLivingHits;
    // With a limit of 3, one hit leaves 0.667 and the third hit leaves 0, which calls mOnFailed
    // when it is set.
    SetProgress(1.0f - float(mLivingHits) / float(mLivingLimit));
    if (mProgress <= 0 && mOnFailed) mOnFailed();
    return "";
}

std::string LevelGoal::OnItemStolen() {
    // With count,all, a stolen item shrinks the target: 6 of 10 aboard with one stolen gives 6/9.
    if (mCountAll && mCountTarget > 0) {
        --mCountTarget;
        // The rest may all be aboard already: the goal is measured against what is left.
        if (mCountTarget > 0) SetProgress(float(mCount) / float(mCountTarget));
    }
    if (mNoThief) {
        mStolen = true;
        Fail();
    }
    return "";
}

std::string LevelGoal::OnGeneratedEscaped(const Dragable* item) {
    if (!mNoEscape) return "";
    // A null item always counts as an escape; an item outside the filters does not.
    if (item && (!Matches(mTag, item->mBlock ? item->mBlock->mTag : "") || !Matches(mTagEx, item->mTagEx)))
        return "";
    mEscaped = true;
    Fail();
    return "";
}

void LevelGoal::Complete() {
    // Only the first measure set, in the order money, count, weight, claws, is raised to its
    // target; a value already above the target stays.
    if (mMoneyTarget > 0) {
        mMoney = std::max(mMoney, mMoneyTarget);
        SetProgress(float(mMoney) / float(mMoneyTarget));
    } else if (mCountTarget > 0) {
        mCount = std::max(mCount, mCountTarget);
        SetProgress(float(mCount) / float(mCountTarget));
        mHidden.clear();
    } else if (mWeightTarget > 0) {
        mWeight = std::max(mWeight, mWeightTarget);
        SetProgress(mWeight / mWeightTarget);
    } else if (mClawTarget > 0) {
        mClaws = std::max(mClaws, mClawTarget);
        SetProgress(float(mClaws) / float(mClawTarget));
    }
    // Guards are cleared and set to full after that, so they end met whatever happened before.
    if (mLivingLimit > 0 || mNoEscape || mNoThief) {
        mLivingHits = 0;
        mEscaped = mStolen = false;
        SetProgress(1);
    }
}

namespace {
// Moves `value` towards `target` by `step`, landing on it when closer.
void MoveTowards(float& value, float target, float step) {
    if (std::fabs(target - value) >= step) value += target > value ? step : -step;
    else value = target;
}
} // namespace

void LevelGoal::Animate(float dt) {
    // At half a unit per second, an empty bar takes two seconds to fill.
    MoveTowards(mShown, mProgress, dt * 0.5f);
    // The glow rises only while progress is exactly 1, and fades otherwise.
    MoveTowards(mGlow, mProgress == 1.0f ? 1.0f : 0.0f, dt * 0.5f);
}

std::wstring LevelGoal::StatusText() const {
    char buf[64];
    if (mMoneyTarget > 0) {
        std::snprintf(buf, sizeof buf, "$%d/$%d", mMoney, mMoneyTarget);
    } else if (mWeightTarget > 0) {
        // Weight is shown in whole kilograms: 12.6 of a 7.5 target reads "12/8 kg".
        std::snprintf(buf, sizeof buf, "%d/%d kg", int(mWeight), int(std::ceil(mWeightTarget)));
    } else if (mCountTarget > 0) {
        std::snprintf(buf, sizeof buf, "%d/%d", mCount, mCountTarget);
    } else if (mClawTarget > 0) {
        std::snprintf(buf, sizeof buf, "%d/%d", mClaws, mClawTarget);
    } else if (mLivingLimit > 0 || mNoEscape || mNoThief) {
        // A breached guard shows mFailedText; a met one shows hits against the limit when more
        // than one hit is allowed, and "OK" otherwise.
        if (!IsComplete()) return mFailedText;
        if (mLivingLimit > 1) std::snprintf(buf, sizeof buf, "%d/%d", mLivingHits, mLivingLimit);
        else return L"OK";
    } else {
        return L"";
    }
    return Wide(buf);
}

} // namespace Fen
