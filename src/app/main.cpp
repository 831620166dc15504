// Program entry: one GameApp, initialised, run and destroyed.
#include "src/app/GameApp.h"

int main(int argc, char** argv) {
    auto* app = new Fen::GameApp();
    app->ParseCommandLine(argc, argv);
    app->Initialise();
    app->Run();
    // A start that failed (the fatal error box was shown) is not a success for whoever ran us.
    int status = app->LoadingFailed() ? 1 : 0;
    delete app;
    return status;
}
