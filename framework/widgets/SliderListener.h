#pragma once
// What the owner of a slider hears when the user moves it (value 0..1).
namespace Fen {

class SliderListener {
public:
    virtual ~SliderListener() = default;

    virtual void OnSliderChanged(int id, double value) { (void)id; (void)value; }
};

} // namespace Fen
