// Program entry: one GameApp, initialised, run and destroyed.
#include "src/app/GameApp.h"

int main(int argc, char** argv) {
    auto* app = new Fen::GameApp();
    app->ParseCommandLine(argc, argv);
    app->Initialise();
    app->Run();
    delete app;
    return 0;
}
