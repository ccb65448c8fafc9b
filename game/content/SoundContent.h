#pragma once
// The sound manager's set-up: which clip each effect plays (and its material variants), the
// music source and the levels they play at.
namespace engine {
class GameObject;
}
namespace canopy::content {
// Adds the SoundManager and its sources (as children) to `root`.
void addSoundManager(engine::GameObject& root);
}  // namespace canopy::content
