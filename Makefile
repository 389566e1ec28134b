# The two commands of the README, and the benchmarks.
#   make run    installs what is missing, builds and starts the application
#   make test   installs what is missing, builds and runs every test on a private test desktop
#   make bench  builds and runs the benchmarks
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: run test bench deps configure build clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/app/zividadaz

test: build
	@bash scripts/with-test-desktop.sh ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD_DIR)/bench/zividadaz-bench

clean:
	@rm -rf $(BUILD_DIR)
