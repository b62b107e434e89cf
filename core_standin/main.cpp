// TarnwickCore stand-in: started by the client with the socket path as its one argument.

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
        std::printf("TarnwickCore stand-in 0.1.0\n");
        return 0;
    }
    std::signal(SIGTERM, onTerm);
    while (!g_stop)
        ::pause();
    return 0;
}
