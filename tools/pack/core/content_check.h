#pragma once

namespace quillby::pack {

class ContentBuild;

// Loads everything that was built the way the game will, each bundle with only what it depends on, and reports what
// fails to load or what its CheckContent objects to. It runs an Application of its own.
void CheckContent(ContentBuild& build);

}  // namespace quillby::pack
