// The browser build's program: the game without the map tool's panels (the map tool is a
// desktop tool). The page passes the words of its address's `args` as the command line.
#include "app/Application.h"

int main(int argc, char** argv) { return canopy::Application::run(argc, argv); }
