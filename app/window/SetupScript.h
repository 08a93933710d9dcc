#pragma once
// `sitework play --setup FILE`: scenario commands run against the window's engine before the
// first frame is shown (load a scene, store progress, press buttons, run time), so a screen deep
// in the game can be opened directly, for golden images and for trying a level by hand.

#include <filesystem>
#include <string>

#include "engine/Engine.h"

namespace sw::window {

// Runs every command of `file`; false with a message (file and line) on the first error.
// Expectations that fail are reported on standard error and do not stop the run.
bool RunSetupScript(Engine& engine, const std::filesystem::path& file, std::string* error);

}  // namespace sw::window
