# make run: set up, build and start the client; make test: set up, build and run every test.
BUILD ?= build
TYPE ?= RelWithDebInfo
# clang builds the tree in about three quarters of gcc's CPU time (the -O0 tests in 40 % less);
# scripts/build-gcc.sh keeps the code building with gcc too.
CC_BIN ?= clang-16
CXX_BIN ?= clang++-16
# Paths relative to the checkout, so a fresh clone elsewhere still hits the compiler cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: setup configure build run test bench clean

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) \
	  -DCMAKE_C_COMPILER=$(CC_BIN) -DCMAKE_CXX_COMPILER=$(CXX_BIN)

build: configure
	cmake --build $(BUILD)

run: build
	bash scripts/run-client.sh $(BUILD)/bin

test: build
	bash scripts/run-tests.sh $(BUILD)

bench: build
	for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)
