#pragma once
// Base for objects that must exist once and never be copied (process-wide services).

namespace Fen {

class NoCopy {
public:
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;

protected:
    ~NoCopy() = default;
};

} // namespace Fen
