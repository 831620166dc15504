#pragma once
// Process-wide single instances created on first use and never null. A service whose
// instance is of a derived class defines its own `Singletone<T>::Create`.
#include "framework/files/NoCopy.h"

namespace Fen {

class SingletoneBase : public NoCopy {};

template <class T>
class Singletone : public SingletoneBase {
public:
    // The instance is never destroyed: code running in static destructors may still use it.
    static T& Instance() {
        static T* instance = Create();
        return *instance;
    }

private:
    static T* Create() { return new T(); }
};

} // namespace Fen
