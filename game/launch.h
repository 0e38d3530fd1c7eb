#pragma once

namespace quillby::game {

// Starts the game in the current application: the services that last the whole run, and then the splash scene, which
// logs in. The program has plugged in the device's services and settled the build's configuration by then.
void Launch();
// Turns the cheats on for the current application; before anything else.
void UseDeveloperBuild();

}  // namespace quillby::game
