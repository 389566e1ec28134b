# The two commands of the README, and the benchmarks.
#   make run    installs what the application needs, builds it alone (no test) and starts it
#   make test   installs that and the tests' packages, builds and runs every test on a private test desktop
#   make bench  builds and runs zividadaz-bench, the Google Benchmarks (the other bench programs run by hand: README)
#   make install  builds and installs the application, its desktop entry and icon under PREFIX
BUILD_DIR ?= build
# Optimised as RelWithDebInfo (-O2) but without debug information, which more than halves the time
# a clean build takes; `make test BUILD_TYPE=RelWithDebInfo` keeps it for a debugger.
BUILD_TYPE ?= Release
RELEASE_FLAGS = -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG"
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local
DESKTOP_DIR = app/shell/desktop

.PHONY: run test bench deps test-deps configure configure-app build app install clean

# What the application needs to build and run.
deps:
	@bash scripts/install-deps.sh

# And what the tests and benchmarks need besides (an X server, a sound server, GoogleTest, ...).
test-deps:
	@bash scripts/install-deps.sh --test

# Everything: the application, the tests and the benchmarks.
configure: test-deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(RELEASE_FLAGS) \
	  -DZIVIDADAZ_BUILD_TESTS=ON -DZIVIDADAZ_BUILD_BENCHMARKS=ON $(CMAKE_FLAGS) > /dev/null

# The application alone, so the tests' packages are not needed. A build folder that `make test`
# configured keeps its tests: switching them off and on again would only cost a configure.
configure-app: deps
	@if grep -qs '^ZIVIDADAZ_BUILD_TESTS:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD_DIR) > /dev/null; \
	else \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(RELEASE_FLAGS) \
	    -DZIVIDADAZ_BUILD_TESTS=OFF -DZIVIDADAZ_BUILD_BENCHMARKS=OFF $(CMAKE_FLAGS) > /dev/null; \
	fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The application and what it links: no test, benchmark or gallery.
app: configure-app
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zividadaz

run: app
	@$(BUILD_DIR)/app/zividadaz

test: build
	@bash scripts/with-test-desktop.sh ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: configure
	@bash scripts/install-deps.sh --bench
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zividadaz-bench
	@$(BUILD_DIR)/bench/zividadaz-bench

# The desktop entry names the installed program by its full path: PREFIX/bin need not be on PATH.
install: app
	@install -Dm755 $(BUILD_DIR)/app/zividadaz "$(PREFIX)/bin/zividadaz"
	@install -Dm644 $(DESKTOP_DIR)/zividadaz.svg "$(PREFIX)/share/icons/hicolor/scalable/apps/zividadaz.svg"
	@# The tray's icons by name, which trays that recolour their items' icons look up.
	@for name in zividadaz-record-symbolic zividadaz-recording-symbolic; do \
	  install -Dm644 $(DESKTOP_DIR)/$$name.svg "$(PREFIX)/share/icons/hicolor/symbolic/apps/$$name.svg"; \
	done
	@mkdir -p "$(PREFIX)/share/applications"
	@sed 's|^Exec=zividadaz$$|Exec=$(PREFIX)/bin/zividadaz|' $(DESKTOP_DIR)/zividadaz.desktop \
	  > "$(PREFIX)/share/applications/zividadaz.desktop"
	@desktop-file-validate "$(PREFIX)/share/applications/zividadaz.desktop"
	@command -v update-desktop-database > /dev/null && update-desktop-database -q "$(PREFIX)/share/applications" || true

clean:
	@rm -rf $(BUILD_DIR)
