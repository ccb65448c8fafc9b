#pragma once
// A stand-in "MainScene" so the scene flow has somewhere to go until the main menu exists.
namespace canopy {

void registerMainScenePlaceholder();

}  // namespace canopy
