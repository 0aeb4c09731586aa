// The program's entry. The engine owns main(): the platform may need an entry of
// its own (SDL's main on Android, iOS and Windows) and a shutdown once the
// program is done. The program defines appMain, which main() runs in between.
#pragma once

namespace eng {

// Defined by the program: what its main() would be. Returns the exit status.
int appMain(int argc, char** argv);

}  // namespace eng
