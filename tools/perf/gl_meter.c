// A meter preloaded into the desktop game (LD_PRELOAD): counts every OpenGL draw call and times
// each frame at the buffer swap, so any two builds are measured the same way without a line of
// their own code. After VT_METER_WARMUP seconds from the first frame it measures for
// VT_METER_SECONDS, writes one line to VT_METER_OUT and ends the process:
//   frames fps draws-a-frame cpu-ms-a-frame
// where the CPU time is the main thread's outside the swap: the game's step and its drawing
// calls (llvmpipe's vertex work on that thread included), not the rasteriser's worker threads.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long draws, frames;
static double startWall = -1, windowStart = -1, cpuOutside, lastCpu = -1;
static long windowDraws0;

static double clockSeconds(clockid_t id) {
    struct timespec t;
    clock_gettime(id, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void* next(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "gl_meter: %s not found\n", name);
        _exit(90);
    }
    return f;
}

#define WRAP(ret, name, params, args)            \
    ret name params {                            \
        static ret(*real) params;                \
        if (!real) real = (ret(*) params)next(#name); \
        ++draws;                                 \
        real args;                               \
    }

WRAP(void, glDrawArrays, (unsigned mode, int first, int count), (mode, first, count))
WRAP(void, glDrawElements, (unsigned mode, int count, unsigned type, const void* idx), (mode, count, type, idx))
WRAP(void, glDrawArraysInstanced, (unsigned mode, int first, int count, int n), (mode, first, count, n))
WRAP(void, glDrawElementsInstanced, (unsigned mode, int count, unsigned type, const void* idx, int n),
     (mode, count, type, idx, n))

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))next("SDL_GL_SwapWindow");
    const double cpu = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double now = clockSeconds(CLOCK_MONOTONIC);
    if (startWall < 0) startWall = now;
    const double warmup = getenv("VT_METER_WARMUP") ? atof(getenv("VT_METER_WARMUP")) : 12;
    const double seconds = getenv("VT_METER_SECONDS") ? atof(getenv("VT_METER_SECONDS")) : 10;
    if (windowStart < 0 && now - startWall >= warmup) {
        windowStart = now;
        windowDraws0 = draws;
        frames = 0;
        cpuOutside = 0;
    } else if (windowStart >= 0) {
        ++frames;
        if (lastCpu >= 0) cpuOutside += cpu - lastCpu;
        if (now - windowStart >= seconds) {
            const char* out = getenv("VT_METER_OUT");
            FILE* f = out ? fopen(out, "w") : stdout;
            if (f) {
                fprintf(f, "%ld %.2f %.1f %.2f\n", frames, (double)frames / (now - windowStart),
                        (double)(draws - windowDraws0) / (double)frames, 1000 * cpuOutside / (double)frames);
                if (f != stdout) fclose(f);
            }
            _exit(0);
        }
    }
    real(window);
    lastCpu = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
}
