#include "app/Application.h"

int main(int argc, char** argv) { return canopy::Application::run(argc, argv); }
