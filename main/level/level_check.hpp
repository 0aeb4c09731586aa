// The level checker behind `halt --check`: each file is read and checked as the
// game reads it (scene files and sprite sheet documents by the engine, level
// scenes by the game's level rules too), headless, without a window or sound.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace halt {

// Checks the files (paths to files in the "Levels" folder of a resource folder;
// the resource folder is the one the file lies in). Writes one line per fault
// to `out`, each naming the file, the object and the field; answers 1 when any
// file has a fault, else 0. `device` ("phone" or "tablet") picks the image
// variants, as it does for the game.
int checkLevelFiles(const std::vector<std::string>& files, const std::string& device, std::ostream& out);

}  // namespace halt
