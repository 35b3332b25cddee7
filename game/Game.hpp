#pragma once
// The game's one face. Front ends, tools and benchmarks reach the game through this header only,
// grouped by what they do with it: play a level (type registration, the choice of what to play,
// consent, the level's outcome), drive it with the bot, save replays, read a benchmark scene.
#include "game/face/Benchmarks.hpp"
#include "game/face/Bot.hpp"
#include "game/face/Ghosts.hpp"
#include "game/face/Play.hpp"
#include "game/face/Replays.hpp"
