/* Preloaded into a game by ./bench: times every SDL_GL_SwapBuffers call
 * without touching the game. After BENCH_SECONDS of frames it writes a report
 * to BENCH_OUT and ends the process. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

/* One double a frame goes in each array, 8 MB apiece; frames past the cap are still swapped and
   checked against the limit, but not recorded. */
#define MAX_FRAMES 1000000

static double t_start;
/* Negative until the first swap returns; the monotonic clock gives no negative reading, so the
   sign can serve as the flag. */
static double t_first = -1;
static double cpu_first;
static double *stamps;
static double *cpus;
static long frames;
static double limit = 10;
static void (*real_swap)(void);

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

static double cpu_seconds(void)
{
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
}

__attribute__((constructor)) static void shim_start(void)
{
    t_start = now();
    const char *s = getenv("BENCH_SECONDS");
    if (s && atof(s) > 0)
        limit = atof(s);
    stamps = malloc(sizeof(double) * MAX_FRAMES);
    cpus = malloc(sizeof(double) * MAX_FRAMES);
}

static void report(void)
{
    const char *path = getenv("BENCH_OUT");
    FILE *f = path ? fopen(path, "w") : stderr;
    if (!f)
        f = stderr;
    double cpu = cpu_seconds() - cpu_first;
    fprintf(f, "startup %.6f\nframes %ld\ncpu %.6f\n", t_first - t_start, frames, cpu);
    for (long i = 0; i < frames; ++i)
        fprintf(f, "t %.6f %.6f\n", stamps[i], cpus[i]);
    if (f != stderr)
        fclose(f);
}

void SDL_GL_SwapBuffers(void)
{
    /* RTLD_NEXT looks past this object; a lookup that found the function defined here would make
       it call itself without end. */
    if (!real_swap)
        real_swap = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    if (real_swap)
        real_swap();
    /* Read after the real swap, so a stamp includes any wait for the display. */
    double t = now();
    if (t_first < 0) {
        t_first = t;
        cpu_first = cpu_seconds();
    }
    if (stamps && cpus && frames < MAX_FRAMES) {
        stamps[frames] = t;
        cpus[frames++] = cpu_seconds();
    }
    if (t - t_first >= limit) {
        report();
        /* _exit skips exit handlers and stdio flushing, so the report has to be closed by now;
           fclose in report() writes it out. */
        _exit(0);
    }
}
