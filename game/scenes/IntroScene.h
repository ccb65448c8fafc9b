#pragma once
namespace canopy {
// Registers "IntroScene": the title card over the jungle, shown while the start-up component
// (Initializer) starts the services and waits its three seconds.
void registerIntroScene();
}  // namespace canopy
