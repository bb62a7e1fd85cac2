/*
 * Builds point text with fmt, rounding each coordinate to two decimals.
 */
#include "bot/planning/PlanMath.h"

#include <fmt/format.h>

namespace Pellucor::Bot::Plan {

std::string FormatPoint(glm::vec3 p)
{
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

} // namespace Pellucor::Bot::Plan
