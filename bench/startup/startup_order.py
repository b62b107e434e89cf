#!/usr/bin/env python3
"""Makes cmake/startup-order.txt: the App's functions in the order a start first runs them.

Builds the runner in a folder of its own with every function traced (sanitizer coverage, the
recorder in startup_trace.c), starts it like the start-up benchmark does (fresh HOME, private
session bus, the loopback gateway, first usable frame, software and OpenGL renderers), and names
the functions of libtarnwick_app.so that ran before that frame, first run first, then its
constants on the read-only pages that start read.

Usage: python3 bench/startup/startup_order.py [--build DIR] [--runs N] [--jobs N]
Run it on a display (xvfb-run -a); the traced build takes a while the first time.
"""
import argparse
import bisect
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
TRACE_FLAGS = '-ffunction-sections -fsanitize-coverage=func,trace-pc-guard -fno-sanitize-link-runtime'
LIBRARY = 'libtarnwick_app.so'


def run(cmd, **kw):
    print('+', ' '.join(cmd), flush=True)
    subprocess.run(cmd, check=True, **kw)


def build(folder, jobs):
    os.makedirs(folder, exist_ok=True)
    recorder = os.path.join(folder, 'libtw_startup_trace.so')
    run(['cc', '-O2', '-fPIC', '-shared', '-o', recorder,
         os.path.join(SOURCE, 'bench', 'startup', 'startup_trace.c'), '-ldl', '-lpthread'])
    links = '-L%s -Wl,-rpath,%s -ltw_startup_trace' % (folder, folder)
    compilers = []
    cache = os.path.join(SOURCE, 'build', 'CMakeCache.txt')
    if os.path.exists(cache):
        for line in open(cache):
            for name in ('CMAKE_C_COMPILER', 'CMAKE_CXX_COMPILER'):
                if line.startswith(name + ':'):
                    compilers.append('-D%s=%s' % (name, line.split('=', 1)[1].strip()))
    run(['cmake', '-S', SOURCE, '-B', folder, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=RelWithDebInfo',
         '-DTW_BUILD_TESTS=OFF', '-DTW_BUILD_BENCH=OFF', '-DTW_WERROR=OFF', '-DTW_STARTUP_ORDER=OFF',
         '-DCMAKE_C_FLAGS=' + TRACE_FLAGS, '-DCMAKE_CXX_FLAGS=' + TRACE_FLAGS,
         '-DCMAKE_EXE_LINKER_FLAGS=' + links, '-DCMAKE_SHARED_LINKER_FLAGS=' + links,
         '-DCMAKE_MODULE_LINKER_FLAGS=' + links] + compilers, stdout=subprocess.DEVNULL)
    run(['nice', '-n', '10', 'ninja', '-j%d' % jobs, '-C', folder,
         'Tarnwick', 'TarnwickCore', 'tarnwick_gateway_standin'])


def start_gateway(program, folder):
    os.makedirs(folder)
    process = subprocess.Popen([program, '--state-dir', folder], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    ready = os.path.join(folder, 'gateway.json')
    for _ in range(100):
        if os.path.exists(ready) and os.path.getsize(ready):
            break
        time.sleep(0.1)
    env = {'TARNWICK_GATEWAY_DIR': folder}
    for line in open(os.path.join(folder, 'gateway.env')):
        line = line.strip()
        if '=' in line and not line.startswith('#'):
            key, value = line.split('=', 1)
            env[key] = value
    return process, env


def trace_once(folder, renderer, out):
    """One start to the first usable frame; its trace lands in `out`."""
    top = tempfile.mkdtemp(prefix='tw_startup_order_')
    bus = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    gateway = None
    try:
        address = bus.stdout.readline().strip()
        gateway, env = start_gateway(os.path.join(folder, 'bin', 'tarnwick_gateway_standin'),
                                     os.path.join(top, 'gw'))
        home = os.path.join(top, 'home')
        env = dict(os.environ, **env)
        env.update({
            'HOME': home, 'XDG_CONFIG_HOME': home + '/.config', 'XDG_CACHE_HOME': home + '/.cache',
            'XDG_DATA_HOME': home + '/.local/share', 'TARNWICK_DATA_DIR': home + '/data',
            'QT_QPA_PLATFORM': 'xcb', 'DBUS_SESSION_BUS_ADDRESS': address,
            'TARNWICK_FIRST_FRAME_EXIT': 'usable', 'TW_TRACE_OUT': out, 'TW_TRACE_DATA': LIBRARY,
            'QT_QUICK_BACKEND': 'software' if renderer == 'software' else '',
            'QSG_RHI_BACKEND': '' if renderer == 'software' else 'opengl'})
        runner = subprocess.Popen([os.path.join(folder, 'bin', 'Tarnwick')], env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        seen = False
        for line in runner.stdout:
            if line.startswith(b"usable-frame "):
                runner.send_signal(signal.SIGUSR2)
                seen = True
        runner.wait(timeout=60)
        if not seen:
            sys.exit('the traced runner showed no usable frame (%s)' % renderer)
    finally:
        if gateway:
            gateway.terminate()
            gateway.wait()
        bus.terminate()
        bus.wait()
        shutil.rmtree(top, ignore_errors=True)


def symbols(library, kinds):
    """(start, end, names) of the library's symbols of the given nm kinds, by start, and how many
    symbols bear each name."""
    text = subprocess.run(['nm', '-S', '--defined-only', library], check=True,
                          capture_output=True, text=True).stdout
    spans, count = {}, {}
    for line in text.splitlines():
        parts = line.split()
        if len(parts) != 4 or parts[2] not in kinds:
            continue
        start, size = int(parts[0], 16), int(parts[1], 16)
        if size:
            spans.setdefault((start, start + size), []).append(parts[3])
            count[parts[3]] = count.get(parts[3], 0) + 1
    return sorted((s, e, names) for (s, e), names in spans.items()), count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--build', default='/tmp/tw-startup-trace')
    parser.add_argument('--runs', type=int, default=2)
    parser.add_argument('--jobs', type=int, default=6)
    parser.add_argument('--no-build', action='store_true', help='trace the folder as it is')
    parser.add_argument('--out', default=os.path.join(SOURCE, 'cmake', 'startup-order.txt'))
    args = parser.parse_args()
    if not args.no_build:
        build(args.build, args.jobs)
    library = os.path.join(args.build, 'bin', LIBRARY)
    code, _ = symbols(library, 'tTwW')
    data, copies = symbols(library, 'rR')
    code_starts = [s for s, _, _ in code]
    data_starts = [s for s, _, _ in data]
    functions, constants, seen = [], [], set()
    for renderer in ('software', 'opengl'):
        for i in range(args.runs):
            out = os.path.join(args.build, 'trace-%s-%d.txt' % (renderer, i))
            trace_once(args.build, renderer, out)
            for line in open(out):
                parts = line.split()
                if os.path.basename(parts[-2]) != LIBRARY:
                    continue
                offset = int(parts[-1], 16)
                if parts[0] != 'data':
                    at = bisect.bisect_right(code_starts, offset) - 1
                    if at >= 0 and offset < code[at][1] and ('f', at) not in seen:
                        seen.add(('f', at))
                        functions.append(code[at])
                    continue
                # Every constant on the page read.
                at = max(0, bisect.bisect_right(data_starts, offset) - 1)
                while at < len(data) and data[at][0] < offset + 4096:
                    if data[at][1] > offset and ('d', at) not in seen:
                        seen.add(('d', at))
                        constants.append(data[at])
                    at += 1
    read = {}
    for _, _, names in constants:
        for name in names:
            read[name] = read.get(name, 0) + 1
    with open(args.out, 'w') as f:
        f.write('# The App\'s functions in the order its start first runs them, then the constants\n'
                '# it reads, laid out first by its link (cmake/TarnwickStartup.cmake).\n'
                '# Made by bench/startup/startup_order.py.\n')
        # A file-local name several units share is laid out once for all of them: a function's
        # copies are small, but a constant's name (each resource file's data) stays out unless
        # every copy was read.
        written = set()
        for _, _, names in functions:
            for name in names:
                if name not in written:
                    written.add(name)
                    f.write(name + '\n')
        for _, _, names in constants:
            for name in names:
                if name not in written and read[name] == copies[name]:
                    written.add(name)
                    f.write(name + '\n')
    size = sum(e - s for s, e, _ in functions)
    data_size = sum(e - s for s, e, _ in constants)
    print('%d functions (%.1f MB) and %d constants (%.1f MB), written to %s' % (
        len(functions), size / 2**20, len(constants), data_size / 2**20, args.out))


if __name__ == '__main__':
    main()
