# make run: set up, build and start the client; make test: set up, build and run every test.
BUILD ?= build
TYPE ?= RelWithDebInfo
# Paths relative to the checkout, so a fresh clone elsewhere still hits the compiler cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: setup configure build run test bench clean

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE)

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
