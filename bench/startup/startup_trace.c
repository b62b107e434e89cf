// Start-up trace for the App's link order (bench/startup/startup_order.py builds it and a traced
// tree with -fsanitize-coverage=func,trace-pc-guard): records each instrumented function the
// first time it runs, in that order, until the process gets SIGUSR2 (sent at the first usable
// frame), then writes "<module> <offset>" lines to $TW_TRACE_OUT. A watcher thread writes them,
// since the signal may arrive while the main thread holds the allocator's lock. With
// TW_TRACE_DATA=<library name> it also records the first read of each page of that library's
// read-only data ("data <module> <offset>" lines): the pages start unreadable and each fault
// opens its page.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <pthread.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum { kMaxCalls = 1 << 22 };
static void* calls[kMaxCalls];
static unsigned long callCount;
static volatile sig_atomic_t frozen;
static int written;
static void* pages[1 << 16];
static unsigned long pageCount;
static char dataModule[4096];
static uintptr_t dataStart, dataEnd;
static char outPath[4096];

static void freeze(int signal) {
  (void)signal;
  frozen = 1;
}

static pthread_mutex_t writing = PTHREAD_MUTEX_INITIALIZER;

// Once, by the watcher or at exit; an exit while the watcher writes waits for it to finish.
static void writeTrace(void) {
  pthread_mutex_lock(&writing);
  FILE* out = !written && outPath[0] ? fopen(outPath, "w") : NULL;
  written = 1;
  if (!out) {
    pthread_mutex_unlock(&writing);
    return;
  }
  unsigned long n = __atomic_load_n(&callCount, __ATOMIC_SEQ_CST);
  if (n > kMaxCalls) n = kMaxCalls;
  for (unsigned long i = 0; i < n; ++i) {
    Dl_info info;
    if (calls[i] && dladdr(calls[i], &info) && info.dli_fname)
      fprintf(out, "%s %lx\n", info.dli_fname,
              (unsigned long)((char*)calls[i] - (char*)info.dli_fbase));
  }
  const unsigned long p = pageCount < (1 << 16) ? pageCount : (1 << 16);
  for (unsigned long i = 0; i < p; ++i) {
    Dl_info info;
    if (dladdr(pages[i], &info) && info.dli_fname)
      fprintf(out, "data %s %lx\n", info.dli_fname,
              (unsigned long)((char*)pages[i] - (char*)info.dli_fbase));
  }
  fclose(out);
  pthread_mutex_unlock(&writing);
}

static void onFault(int signal, siginfo_t* info, void* context) {
  (void)context;
  const uintptr_t at = (uintptr_t)info->si_addr;
  if (at < dataStart || at >= dataEnd) {
    // Not ours: fault again with the default action.
    struct sigaction plain = {0};
    plain.sa_handler = SIG_DFL;
    sigaction(signal, &plain, NULL);
    return;
  }
  void* page = (void*)(at & ~(uintptr_t)4095);
  mprotect(page, 4096, PROT_READ);
  if (!frozen && pageCount < (1 << 16)) pages[pageCount++] = page;
}

// The read-only data segment (not the first, which holds the headers and symbol tables).
static int findData(struct dl_phdr_info* info, size_t size, void* unused) {
  (void)size;
  (void)unused;
  const char* name = info->dlpi_name ? strrchr(info->dlpi_name, '/') : NULL;
  if (!name || strcmp(name + 1, dataModule) != 0) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)* h = &info->dlpi_phdr[i];
    if (h->p_type == PT_LOAD && h->p_flags == PF_R && h->p_offset != 0) {
      dataStart = (info->dlpi_addr + h->p_vaddr) & ~(uintptr_t)4095;
      dataEnd = info->dlpi_addr + h->p_vaddr + h->p_memsz;
      return 1;
    }
  }
  return 0;
}

static void watchData(void) {
  const char* name = getenv("TW_TRACE_DATA");
  if (!name || dataStart) return;
  snprintf(dataModule, sizeof dataModule, "%s", name);
  dl_iterate_phdr(findData, NULL);
  if (!dataStart) return;
  struct sigaction action = {0};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigaction(SIGSEGV, &action, NULL);
  mprotect((void*)dataStart, dataEnd - dataStart, PROT_NONE);
}

static void* watch(void* unused) {
  (void)unused;
  while (!frozen) usleep(1000);
  writeTrace();
  return NULL;
}

// The runner ends with _Exit (and may with _exit or quick_exit): the trace is written first.
void _exit(int status) {
  writeTrace();
  syscall(SYS_exit_group, status);
  __builtin_unreachable();
}

void _Exit(int status) { _exit(status); }

void __sanitizer_cov_trace_pc_guard_init(uint32_t* start, uint32_t* stop) {
  static int started;
  if (!started) {
    started = 1;
    // The runner's own trace: the core it starts must not write over it.
    const char* path = getenv("TW_TRACE_OUT");
    if (path) snprintf(outPath, sizeof outPath, "%s", path);
    unsetenv("TW_TRACE_OUT");
    signal(SIGUSR2, freeze);
    atexit(writeTrace);
    at_quick_exit(writeTrace);
    pthread_t watcher;
    pthread_create(&watcher, NULL, watch, NULL);
  }
  for (uint32_t* guard = start; guard < stop; ++guard) *guard = 1;
  watchData();
}

void __sanitizer_cov_trace_pc_guard(uint32_t* guard) {
  if (!*guard) return;
  *guard = 0;
  if (frozen) return;
  const unsigned long i = __atomic_fetch_add(&callCount, 1, __ATOMIC_RELAXED);
  if (i < kMaxCalls) calls[i] = __builtin_return_address(0);
}
