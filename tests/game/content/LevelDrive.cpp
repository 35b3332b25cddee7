/*
 * Plays a level of the gameplay scene with the bot, frame by frame, and gathers what the level
 * tests judge. A whole run builds its own session, stores the level and vehicle before the scene
 * loads, and returns a BotRun; the other two helpers work on a world the caller has already
 * loaded. In both playing loops the bot acts before each world step.
 */
#include "LevelDrive.hpp"

#include <cstdio>
#include <set>
#include <sstream>

#include "game/Game.hpp"
#include "game/missions/CoinColider.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {

namespace keys = game::keys;

BotRun drive(int level, int vehicle, bool countCoins, const FrameLook& look) {
    BotRun run;
    auto session = makeSession();
    vt::World& world = session->world();
    auto& settings = world.service<vt::Settings>();
    settings.set(keys::SelectedTask, level);
    settings.set(keys::SelectedBus, vehicle);
    LogWatch log;  // keeps the route's info lines off the test output
    // A failed load, or a scene without a TruckGamePlay, returns the BotRun as it stands: not
    // complete, all counts 0 and an empty trace.
    if (!loadScene(world, "GamePlayVortrel")) return run;
    game::Bot bot(world);
    auto* gp = world.findFirst<game::TruckGamePlay>();
    if (!gp) return run;
    std::ostringstream trace;
    double nextNote = 0;
    std::set<const void*> taken;  // a taken coin stays 5 s, so a look every tenth of a second sees each
    // Ten minutes of frames is far beyond every limit; the clock fails the level long before.
    for (int frame = 0; frame < 36000 && !gp->levelOver(); ++frame) {
        bot.beforeFrame();
        world.step(kFrame);
        if (look) look(world, frame);
        if (countCoins && frame % 6 == 0)
            for (auto* coin : world.findAll<game::CoinColider>())
                if (coin->taken()) taken.insert(coin);
        if (world.time().time >= nextNote) {
            // Adding a whole second, not restarting from the current time, keeps the notes on a
            // one-second grid: one written at 3.01 leaves the next due at 4.0.
            nextNote += 1.0;
            if (vt::Object* car = world.findWithTag("Player")) {
                const vt::Vec3 p = car->transform().position();
                auto* vc = car->getComponent<vt::VehicleController>();
                char line[160];
                std::snprintf(line, sizeof line, "t %5.1f  at (%7.1f, %5.1f, %7.1f)  %5.1f km/h  for %s",
                              world.time().time, p.x, p.y, p.z, vc ? vc->speed : 0.0f,
                              bot.target() ? bot.target()->name().c_str() : "-");
                trace << line;
                if (vt::Object* rival = world.findWithTag("RacerCollider")) {
                    const vt::Vec3 r = rival->transform().position();
                    std::snprintf(line, sizeof line, "  rival (%7.1f, %7.1f)", r.x, r.z);
                    trace << line;
                }
                trace << "\n";
            }
        }
    }
    // These frames are numbered from 36000 wherever the loop above stopped, so a look can tell
    // them from the drive's own 0 to 35999. The bot no longer acts in them.
    if (look)
        for (int frame = 0; frame < 120; ++frame) {
            world.step(kFrame);
            look(world, 36000 + frame);
        }
    // Being over is not enough: without its completion panel switched on, the level does not count
    // as complete.
    run.complete = gp->levelOver() && gp->GameCompleteController && gp->GameCompleteController->activeSelf();
    run.used = gp->totalPlayTime;
    run.limit = gp->levelPlayTime;
    run.coinsTaken = int(taken.size());
    run.coinsCounted = game::LevelWatch(world).read().coinsCollected;
    run.trace = trace.str() + log.joined();
    return run;
}

std::string failReason(vt::World& world) {
    vt::Object* o = world.findPath("/Canvas/FailPanel/Window/Reason");
    const vt::Text* t = o ? o->getComponent<vt::Text>() : nullptr;
    // The placeholder keeps a missing object or text readable in a test's message.
    return t ? t->text() : "<no reason text>";
}

void playWithBot(vt::World& world, int frames) {
    game::Bot bot(world);
    game::LevelWatch watch(world);
    for (int frame = 0; frame < frames && !watch.over(); ++frame) {
        bot.beforeFrame();
        world.step(kFrame);
    }
}

}  // namespace content::test
