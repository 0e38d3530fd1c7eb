#pragma once

#include <array>
#include <stdexcept>

#include "base/files.h"
#include "engine/application.h"

namespace CLI {
class App;
}

namespace quillby {

// The data folder is in use by another game, or its lock cannot be taken: the game leaves before it writes anything.
class FolderRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the player's build and the developer's share: their options, and the way from those to a running game.
class GameProgram {
public:
    // Adds the options, which are read into this object.
    explicit GameProgram(CLI::App& commandLine);

    // Without a window there is no sound either, and frames have a fixed length and come as fast as they can.
    engine::ApplicationOptions ApplicationOptions(bool isHeadless) const;
    // In the current application: claims the data folder (throwing FolderRefused), opens the window, starts the
    // stand-ins and launches the game. Without a window, or when nobody watches, the terms are taken as accepted.
    void Start(bool isHeadless, bool isUnattended = false) const;

private:
    Path m_dataFolder;
    bool m_isOffline = false;
    bool m_isStarSystem = false;
    std::array<int, 2> m_size{1334, 750};
};

}  // namespace quillby
