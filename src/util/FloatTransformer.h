#pragma once
// Value animators: a value that moves over time and tells its listeners about every new
// value and about reaching its end. FloatTrLine moves it linearly.
#include <vector>

#include "src/util/Messages.h"

namespace Fen {

class FloatTransformer;

class FloatTransformerListener : public MessageReceiver {
public:
    virtual void OnValue(FloatTransformer* transformer, float value, int id) {
        (void)transformer, (void)value, (void)id;
    }
    virtual void OnFinished(FloatTransformer* transformer, int id) { (void)transformer, (void)id; }
};

class FloatTransformer : public MessageSender, public Process, public FloatTransformerListener {
public:
    explicit FloatTransformer(float value = 0, int id = 0) : mValue(value), mId(id) {}

    float Value() const { return mValue; }
    int SenderId() const override { return mId; }
    bool IsFinished() const { return mFinished; }
    void AddListener(FloatTransformerListener* l) { mListeners.push_back(l); }
    void RemoveListener(FloatTransformerListener* l);
    void ClearListeners() { mListeners.clear(); }

protected:
    // Tells every listener the new value, and then, when finished, that it finished.
    void Notify();

    float mValue;
    int mId;
    bool mFinished = false;
    std::vector<FloatTransformerListener*> mListeners;
};

class FloatTrLine : public FloatTransformer {
public:
    // From `from` to `to` in `seconds` (at once when seconds <= 0).
    static FloatTrLine FromTo(float from, float to, float seconds, int id = 0);
    // From `from` at `rate` per second, towards `to` when hasEnd.
    FloatTrLine(float from, float rate, bool hasEnd, float to, int id = 0);

    bool Update(float elapsed) override;

private:
    float mStart, mRate, mEnd;
    bool mHasEnd;
};

} // namespace Fen
