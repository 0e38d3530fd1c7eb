#pragma once

// The first include of a game header: the engine and the framework under their bare names, and the game's clocks.
// `rules::` and `meta::` are written out.

#include "framework/korvel.h"
#include "game/common/game_time_manager.h"

// The engine's classes that the game's headers hold by reference, named here once so that a header includes only
// what it uses whole.
namespace quillby::engine {
class Animation;
class Animator;
class AssetBundle;
class BoxCollider;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Font;
class Graphic;
class Image;
class LayoutGroup;
class LineRenderer;
class LinearLayout;
class Mask;
class Material;
class ParticleSystem;
class RawImage;
class Raycaster;
class RectTransform;
class Renderer;
class RowLayout;
class ScrollView;
class Skeleton;
class SortedNode;
class Sprite;
class SpriteRenderer;
class Text;
class TextAsset;
class TextField;
class Texture;
class TrailRenderer;
class WebRequest;
}  // namespace quillby::engine

namespace quillby::game {
using namespace korvel;
}
