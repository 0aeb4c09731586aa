// main() of a program on the engine. Built apart from the engine library (only
// the program links it, the tests have their own main). <SDL.h> renames main()
// to SDL_main where the platform starts the program through SDL.
#include <SDL.h>

#include "engine/entry.hpp"

int main(int argc, char** argv) {
    SDL_SetMainReady();
    const int status = eng::appMain(argc, argv);
    SDL_Quit();
    return status;
}
