#pragma once
// The funnel as a text table, one row per level (numbered as the player sees them) and a total.
#include <string>

#include "frontend/report/LevelFunnel.hpp"

namespace frontend::report {

std::string funnelTable(const LevelFunnel& funnel);

}  // namespace frontend::report
