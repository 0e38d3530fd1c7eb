#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "engine/math.h"

// What quillby-pack can be asked to do. Each command gives the program's exit code.
namespace quillby::pack {

// Prints the errors, and does nothing if neither the sources nor the builder have changed since it last succeeded.
int BuildContent(const Path& sourceFolder, const Path& outputFolder);

// Prints the components and kinds of asset whose names begin so, with their fields and defaults.
int DescribeClasses(const std::string& prefix);

struct SheetOptions {
    Path contentFolder;
    Path file;
    // Beginnings of names.
    std::vector<std::string> names;
    std::optional<engine::Vec2> cell;
    // How long templates play before they are drawn.
    float seconds = 1;
};

int DrawSpriteSheet(const SheetOptions& options);
int DrawTemplateSheet(const SheetOptions& options);

// Runs a template or a scene in a window, until that is closed.
int ShowTemplate(const Path& contentFolder, const std::string& name, engine::Vec2 windowSize);
// Plays a template off screen for that long, on a fixed clock, and saves what a window of that size would show. It
// needs no display, and fails if anything logged an error.
int CaptureTemplate(const Path& contentFolder, const std::string& name, engine::Vec2 screenSize, float seconds,
                    const Path& file);

struct LevelCheckOptions {
    Path file;
    std::string seeds = "1-20";
    Path tempFolder;  // Where the editor hands the level over, as it does for a test play.
    Path savedFile;   // Where to write the level as the editor saves it; nowhere when empty.
};

// Opens a level as the editor does, checks it as the editor does before saving, and lets the bot play what the editor
// would save on each seed, printing a line for each game. Fails for a level that may not be saved.
int CheckLevel(const LevelCheckOptions& options);

}  // namespace quillby::pack
