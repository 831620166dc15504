/*
 * Tells listeners about each step of a moving value. FloatTrLine adds its rate times the elapsed
 * time on each Update, notifies listeners every time, and stops on reaching its end.
 */
#include "src/util/FloatTransformer.h"

#include <algorithm>

namespace Fen {

void FloatTransformer::RemoveListener(FloatTransformerListener* l) {
    // Removes every copy of the listener, not just the first.
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), l), mListeners.end());
}

void FloatTransformer::Notify() {
    // Listeners may stop listening while they are told: walk a copy.
    std::vector<FloatTransformerListener*> listeners = mListeners;
    for (auto* l : listeners) l->OnValue(this, mValue, mId);
    if (mFinished)
        for (auto* l : listeners) l->OnFinished(this, mId);
}

FloatTrLine FloatTrLine::FromTo(float from, float to, float seconds, int id) {
    // Starts at the end with rate 0, so the first Update finishes it.
    if (seconds <= 0) return FloatTrLine(to, 0, true, to, id);
    return FloatTrLine(from, (to - from) / seconds, true, to, id);
}

FloatTrLine::FloatTrLine(float from, float rate, bool hasEnd, float to, int id)
    : FloatTransformer(from, id), mStart(from), mRate(rate), mEnd(to), mHasEnd(hasEnd) {}

bool FloatTrLine::Update(float elapsed) {
    // Once finished, Update returns false without notifying, so Update sends OnFinished only once.
    if (mFinished) return false;
    mValue += mRate * elapsed;
    if (mHasEnd) {
        // Which side counts as past the end is judged from the start value, and any overshoot is
        // clamped to the end.
        bool reached = mEnd > mStart ? mValue >= mEnd : mValue <= mEnd;
        if (reached) {
            mValue = mEnd;
            mFinished = true;
        }
    }
    Notify();
    return !mFinished;
}

} // namespace Fen
