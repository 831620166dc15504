#include "src/util/MultiTypeHolder.h"

namespace Fen {

namespace {
// Registries are destroyed at exit, the last made first.
struct DeletorList {
    std::vector<std::shared_ptr<void>> mRegistries;
    ~DeletorList() {
        while (!mRegistries.empty()) mRegistries.pop_back();
    }
};
} // namespace

void RegistryDeletors::Keep(std::shared_ptr<void> registry) {
    static DeletorList list;
    list.mRegistries.push_back(std::move(registry));
}

} // namespace Fen
