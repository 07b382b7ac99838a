# make run: build and start the program in run/; make test: build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench fuzz clean

all: build

deps:
	@scripts/install-deps $(if $(filter test fuzz,$(MAKECMDGOALS)),--test,)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/prepare-run $(BUILD)
	cd run && ../$(BUILD)/src/app/kovfs

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x $$b ] && $$b; done

fuzz: deps
	@scripts/fuzz $(if $(FUZZ_SECONDS),$(FUZZ_SECONDS),60)

clean:
	rm -rf $(BUILD)
