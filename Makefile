# make run: build and start the program in run/; make test: build and run every test;
# make fuzz: fuzz every file reader for FUZZ_SECONDS (default 60) each.
BUILD ?= build
JOBS ?= $(shell nproc)
BUILD_DIR := $(abspath $(BUILD))
CMAKE_TYPE := -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench fuzz clean

all: build

# The tests and benchmarks need GoogleTest and Google Benchmark; running the program does not.
deps:
	@scripts/install-deps --test

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_TYPE) -DKOV_WITH_QT=ON -DKOV_TESTS=ON -DKOV_BENCH=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run:
	@scripts/install-deps
	@cmake -S . -B $(BUILD) $(CMAKE_TYPE) -DKOV_WITH_QT=ON -DKOV_TESTS=OFF -DKOV_BENCH=OFF >/dev/null
	@cmake --build $(BUILD) --target kovfs -j $(JOBS)
	@scripts/prepare-run
	cd run && $(BUILD_DIR)/src/app/kovfs

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x $$b ] && $$b; done

fuzz: deps
	@scripts/fuzz $(if $(FUZZ_SECONDS),$(FUZZ_SECONDS),60)

clean:
	rm -rf $(BUILD)
