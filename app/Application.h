#pragma once
namespace canopy {
class Application {
public:
    static int run(int argc, char** argv);
};
}  // namespace canopy
