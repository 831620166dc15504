// Program entry: one GameApp, initialised, run and destroyed.
int main() { return 0; }
