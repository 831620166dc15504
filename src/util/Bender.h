#pragma once
// BendedSet: one image (the crane's rope) drawn bent through every whole angle from -45 to
// +45 degrees, ten copies to a row of one grid image. Computed once: the data build ships
// it in the program folder, and a set made at run time is kept in the per-user cache.
#include <memory>
#include <string>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

class BendedSet {
public:
    explicit BendedSet(bool direction = false, int stepType = 2);
    ~BendedSet();
    BendedSet(const BendedSet&) = delete;
    BendedSet& operator=(const BendedSet&) = delete;

    // The set of the image "data\\Images\\" + name: the shipped one, else the cached one,
    // else made now (and cached). Nothing happens when the name and settings are unchanged.
    void SetParams(const std::string& name);

    MemoryImage* GetSet() const { return mSet.get(); }
    MemoryImage* GetBase() const { return mBase.get(); }
    const std::string& Key() const { return mKey; }
    int Columns() const { return mColumns; }
    int Rows() const { return mRows; }
    int CellWidth() const { return mColumns > 0 && mSet ? mSet->GetWidth() / mColumns : 0; }
    int CellHeight() const { return mRows > 0 && mSet ? mSet->GetHeight() / mRows : 0; }
    // The cell drawn for an angle in degrees (rounded to the step, clamped to +-45).
    int CellForAngle(float degrees) const;

    // The folder (a disk path, normally the per-user cache) where sets made at run time are
    // written and looked for; empty: they are only kept in memory. Set by the application.
    static void SetCacheFolder(const std::string& folder);
    static const std::string& CacheFolder();

    // "%sSet_%d_%d_%d": name, direction, maximum angle, step type.
    static std::string MakeKey(const std::string& name, bool direction, int maxAngle, int stepType);
    // Degrees between two copies for a step type: 0.25, 0.5, 1; 0 for any other type.
    static float StepDegrees(int stepType);
    // The whole grid for `base`; columns and rows are set.
    static std::unique_ptr<MemoryImage> MakeSet(const MemoryImage& base, bool direction,
                                                float step, int& columns, int& rows);
    // Draws `base` bent by `degrees` into the cell of `out` at (ox, oy), whose size is
    // (width + 2 x padX) x (height + padY).
    static void BendInto(const MemoryImage& base, float degrees, bool direction, int padX,
                         int padY, MemoryImage& out, int ox, int oy);
    // The padding for the maximum angle of 45 degrees.
    static void Padding(int width, int height, int& padX, int& padY);
    // Rows of a grid of n cells ten to a row.
    static int RowsFor(int n) { return n <= 10 ? 1 : n / 10 + 1; }

private:
    bool mDirection;
    int mMaxAngle = 45;
    int mStepType;
    std::unique_ptr<MemoryImage> mBase;
    std::unique_ptr<MemoryImage> mSet;
    std::string mKey;
    int mColumns = 0, mRows = 0;
};

} // namespace Fen
