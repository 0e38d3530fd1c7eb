#pragma once

namespace quillby::rules {

class Gamelogic;
class GridObjectInstance;

// Whether a move helped towards an unfinished objective, for the level's statistics. Only hits do; movement never does.
namespace MoveContribution {

bool EvaluateHitContribution(const GridObjectInstance* instance, Gamelogic& gamelogic);

}  // namespace MoveContribution

}  // namespace quillby::rules
