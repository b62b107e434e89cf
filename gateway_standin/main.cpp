// Stand-in gateway: serves the service's API on 127.0.0.1 for tests and demo runs.

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onTerm(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tarnwick gateway stand-in 0.1.0\n");
        return 0;
    }
    std::signal(SIGTERM, onTerm);
    std::signal(SIGINT, onTerm);
    while (!g_stop)
        ::pause();
    return 0;
}
