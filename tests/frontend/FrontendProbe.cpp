// The desktop front end as the tests and the benchmark drive it: the session's world in a
// window, with the game's first scene or a test scene of our own, for a number of frames or
// seconds. Prints, on stdout, where the scene's clock started, the wall clock against the sound
// device's clock, and the frame rate it drew at.
//
//   frontend_probe [--test-scene FILE] [--volume V] [--seconds S] [--warmup N] [--quality Q] [--show-ads]
//                  [--textures] [--no-batching] [--hide-at FRAME NAME] [--destroy-at FRAME NAME]
//                  [vortrel options]
//
// --textures: at the end, one line per texture the renderers made: its format, filters and
// mip levels, and whether a framebuffer draws into it. --no-batching: one draw call a mesh.
// --hide-at / --destroy-at: after frame FRAME the object NAME is switched off or destroyed.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "ProbeBeeper.hpp"
#include "frontend/Options.hpp"
#include "frontend/Session.hpp"
#include "frontend/desktop/DesktopApp.hpp"
#include "frontend/gl/GlResources.hpp"
#include "frontend/gl/SceneRenderer.hpp"
#include "game/Game.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/World.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AdsMediation.hpp"

namespace {

// Textures a framebuffer draws into: the reflection and the shadow map, sampled at their own size.
std::set<GLuint> renderTargets() {
    std::set<GLuint> out;
    GLint was = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &was);
    for (GLuint f = 1; f < 256; ++f) {
        if (!glIsFramebuffer(f)) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, f);
        for (GLenum a : {GLenum(GL_COLOR_ATTACHMENT0), GLenum(GL_DEPTH_ATTACHMENT)}) {
            GLint type = 0, name = 0;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, a, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
            if (type != GL_TEXTURE) continue;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, a, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
            out.insert(GLuint(name));
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(was));
    return out;
}

void printTextures() {
    const std::set<GLuint> targets = renderTargets();
    std::printf("probe: anisotropy %.1f\n", double(frontend::maxAnisotropy()));
    for (GLuint t = 1; t < 4096; ++t) {
        if (!glIsTexture(t)) continue;
        glBindTexture(GL_TEXTURE_2D, t);
        GLint format = 0, width = 0, height = 0, mip1 = 0, minFilter = 0, magFilter = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &mip1);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        GLfloat aniso = 1;
        if (frontend::maxAnisotropy() > 1) glGetTexParameterfv(GL_TEXTURE_2D, frontend::kTextureMaxAnisotropy, &aniso);
        std::printf("probe: texture %u format 0x%x size %dx%d min 0x%x mag 0x%x aniso %.1f mip1 %d target %d\n", t,
                    unsigned(format), width, height, unsigned(minFilter), unsigned(magFilter), double(aniso), mip1,
                    targets.count(t) ? 1 : 0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const double freq = double(SDL_GetPerformanceFrequency());
    const std::uint64_t origin = SDL_GetPerformanceCounter();
    auto wall = [&] { return double(SDL_GetPerformanceCounter() - origin) / freq; };
    std::vector<std::string> rest;
    std::string testScene, untilScene;
    double seconds = 0, volume = -1, untilAfter = 0;
    long warmup = 30, drawLast = 0;
    int quality = -1;
    bool showAds = false, textures = false, batching = true;
    struct Change {
        long frame;
        std::string object;
        bool destroy;  // else switched off
    };
    std::vector<Change> changes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--test-scene" && more) testScene = argv[++i];
        else if (a == "--seconds" && more) seconds = std::stod(argv[++i]);
        else if (a == "--volume" && more) volume = std::stod(argv[++i]);
        // --after SCENE S: stop once the game's clocks (its frame time and its physics steps) have
        // run S seconds since that scene's clock started (--seconds stays the cap): a busy machine
        // may stall a frame for seconds, which the clocks count only in part.
        else if (a == "--after" && i + 2 < argc) untilScene = argv[++i], untilAfter = std::stod(argv[++i]);
        else if (a == "--warmup" && more) warmup = std::stol(argv[++i]);
        else if (a == "--draw-last" && more) drawLast = std::stol(argv[++i]);
        else if (a == "--quality" && more) quality = std::stoi(argv[++i]);
        else if (a == "--show-ads") showAds = true;
        else if (a == "--textures") textures = true;
        else if (a == "--no-batching") batching = false;
        else if ((a == "--hide-at" || a == "--destroy-at") && i + 2 < argc) {
            changes.push_back({std::stol(argv[i + 1]), argv[i + 2], a == "--destroy-at"});
            i += 2;
        }
        else rest.push_back(a);
    }
    frontend::Options options;
    std::string error;
    if (!frontend::parseOptions(rest, options, error)) {
        std::fprintf(stderr, "frontend_probe: %s\n", error.c_str());
        return 2;
    }
    (void)frontend::test::ProbeBeeper::staticType();
    frontend::Session session(options);
    vt::World& world = session.world();

    frontend::DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.vsync = !options.noVsync;
    if (!options.screenshot.empty() || options.frames) {
        config.screenshot = options.screenshot;
        config.frames = options.frames.value_or(1);
        // Only the last frames drawn: the picture at the end is what is checked, and a software
        // renderer takes most of a long run drawing the frames before it.
        if (drawLast > 0) config.drawFrom = std::max(0L, config.frames - drawLast + 1);
        config.fixedStep = options.dt;
        config.vsync = false;
    }
    if (seconds > 0) config.vsync = false;
    frontend::DesktopApp app(world, config);
    if (!app.open()) return 1;
    app.setBatching(batching);
    if (!changes.empty())
        app.setAfterFrame([&] {
            for (const Change& c : changes) {
                if (c.frame != app.framesDrawn()) continue;
                vt::Object* o = world.find(c.object);
                if (!o) {
                    std::fprintf(stderr, "frontend_probe: no object %s\n", c.object.c_str());
                    continue;
                }
                if (c.destroy) world.destroy(*o);
                else o->setActive(false);
            }
        });
    std::unique_ptr<game::Bot> bot;
    if (options.bot) {
        bot = std::make_unique<game::Bot>(world);
        app.setBeforeStep([&bot] { bot->beforeFrame(); });
    }
    // Where each scene's clock starts: its hooks first run in the frame after the load, and time
    // counts from the start of that frame, so a slow first frame (uploads, shaders) does not shift
    // the level's own time.
    std::string starting;
    world.service<vt::SceneManager>().addSceneLoaded([&starting](const std::string& name, int) { starting = name; });
    bool loaded = false;
    if (!testScene.empty()) {
        loaded = vt::SceneLoader::loadFile(world, testScene).ok;
        if (loaded) starting = testScene;
    } else {
        loaded = session.loadFirstScene();
    }
    if (!loaded) {
        std::fprintf(stderr, "frontend_probe: the scene does not load\n");
        return 1;
    }
    auto& mixer = world.service<vt::AudioMixer>();
    if (quality >= 0) world.service<vt::QualitySettings>().setLevel(quality);
    if (showAds) {
        auto& ads = world.service<vt::AdsMediation>();
        ads.showSmallBanner(1);
        ads.showMediumBanner(3);
        ads.showInterstitial();
    }

    const std::uint64_t begin = SDL_GetPerformanceCounter();
    double nextMark = 0;
    std::optional<vt::Time> startedAt;
    constexpr double kLongFrame = 0.04;
    std::uint64_t timed = 0;
    long frames = 0, timedFrames = 0;
    app.nextFrameSeconds();
    for (;;) {
        if (volume >= 0) mixer.setMasterVolume(float(volume));
        const double dt = app.nextFrameSeconds();
        const double now = wall();
        if (!starting.empty()) {
            std::printf("probe: scene %s starts its clock at %.4f s of wall clock, %.4f s of sound output (device %s)\n",
                        starting.c_str(), now, app.audioSeconds(), app.audioActive() ? "open" : "absent");
            std::fflush(stdout);
            if (!untilScene.empty() && starting.find(untilScene) != std::string::npos) startedAt = world.time();
            starting.clear();
        }
        // A long frame delays what is due inside it, and one longer than the physics steps a
        // frame may run (or than the frame cap) holds the game's clocks back against the wall
        // clock; say where, so a listener can allow for it.
        if (dt > kLongFrame)
            std::printf("probe: slow frame at %.4f s of wall clock took %.4f s\n", now, dt);
        // A device's clock need not keep the wall clock's pace (SDL's disk driver falls behind by
        // its own write time every block): marks let a listener map one onto the other.
        if (seconds > 0 && now >= nextMark) {
            std::printf("probe: mark %.4f s of wall clock, %.4f s of sound output\n", now, app.audioSeconds());
            nextMark = now + 0.25;
        }
        const bool more = app.frame(dt);
        ++frames;
        if (frames == warmup) timed = SDL_GetPerformanceCounter();
        if (frames > warmup) ++timedFrames;
        if (!more) break;
        if (seconds > 0 && double(SDL_GetPerformanceCounter() - begin) / freq >= seconds) break;
        if (startedAt && world.time().time - startedAt->time >= untilAfter &&
            world.time().fixedTime - startedAt->fixedTime >= untilAfter)
            break;
    }
    if (timedFrames > 0) {
        const double t = double(SDL_GetPerformanceCounter() - timed) / freq;
        std::printf("probe: %ld frames at %dx%d in %.3f s: %.1f fps (%d meshes, %d shadow casters)\n", timedFrames,
                    app.pixelWidth(), app.pixelHeight(), t, double(timedFrames) / t, app.renderStats().meshesDrawn,
                    app.renderStats().shadowCasters);
    }
    const frontend::RenderStats& drawn = app.renderStats();
    std::printf("probe: last frame %d draw calls, %d meshes, %d of them in merged batches\n", drawn.drawCalls,
                drawn.meshesDrawn, drawn.batchedMeshes);
    if (textures) printTextures();
    const auto& t = app.timings();
    const double all = double(frames);
    std::printf("probe: per frame %.2f ms events, %.2f ms world, %.2f ms drawing, %.2f ms swap\n",
                1000 * t.events / all, 1000 * t.step / all, 1000 * t.draw / all, 1000 * t.swap / all);
    std::printf("probe: sound output %.3f s\n", app.audioSeconds());
    return 0;
}
