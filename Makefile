# `make run` and `make test` do all the set-up: missing Debian packages are
# installed, then the project is configured and built in $(BUILD_DIR).
# `make run` installs and builds only what playing needs; `make test` all
# the rest, builds everything again with the sanitizers, in $(SANITIZE_DIR),
# and runs the tests, the soak run and the fuzzer there too.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_SECONDS ?= 600
WINDOWS_DIR ?= build-windows
WEB_DIR ?= build-web

.PHONY: run test test-debian13 test-debian12 build sanitize-build deps screenshot package fuzz bench bench-wayland format windows windows-test web web-serve web-test bench-web

# What install-deps installs (run, or test: everything), and how build
# configures a build folder it makes: every target but run builds the tests.
NEEDS = test
TESTING = -DBUILD_TESTING=ON
# The page's build installs what building it needs; as a step of its tests,
# what they need as well (the browsers).
WEB_NEEDS = web

# A player's build: no tests, unless the build folder already has them.
run: NEEDS = run
run: TESTING = $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DBUILD_TESTING=OFF)
run: build
	@tools/run-window $(BUILD_DIR)/tolvani

# The tests' builds treat every compiler warning as an error; a plain build
# (make run, a packager's) does not.
test: WARNINGS = -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
test: build sanitize-build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel 2
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel 2

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(TESTING) $(WARNINGS)
	cmake --build $(BUILD_DIR)

# clang, for libFuzzer; AddressSanitizer, LeakSanitizer and UBSan.
sanitize-build: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTOLVANI_SANITIZE=ON $(WARNINGS)
	cmake --build $(SANITIZE_DIR)

deps:
	@tools/install-deps $(NEEDS)

# make run and make test on a fresh Debian 13 (or 12) in a chroot, from a
# clone of HEAD (.ci/run runs make test, then test-debian13).
test-debian13 test-debian12: deps
	ports/debian/test-in-debian $(@:test-debian%=%)

# Redraws the README's pictures of the window: docs/window.png, and
# docs/window@2x.png as a screen of twice the density shows it.
screenshot: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/docs/shoot_window docs/window.png
	QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 $(BUILD_DIR)/docs/shoot_window docs/window@2x.png

# Builds the Debian package into $(BUILD_DIR)/package.
package: build
	cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR)/package

# A longer fuzzing run than make test's 30 seconds.
fuzz: sanitize-build
	fuzz/run-fuzzer $(SANITIZE_DIR)/fuzz/fuzz_answer fuzz/seeds $(SANITIZE_DIR)/fuzz $(FUZZ_SECONDS)

# The Windows program: its folder, zip and installer in $(WINDOWS_DIR), with
# Qt for Windows built once into the cache folder (docs/windows.md).
windows: NEEDS = windows
windows: deps
	ports/windows/build $(WINDOWS_DIR)

# The Windows program played under Wine, by a test built here.
windows-test: NEEDS = windows
windows-test: windows build
	ports/windows/test-under-wine $(WINDOWS_DIR) $(BUILD_DIR)/ports/windows/tst_wine

# The page: a folder of static files and its zip in $(WEB_DIR), with Qt for
# the web built once into the cache folder (docs/web.md).
web: NEEDS = $(WEB_NEEDS)
web: deps
	ports/web/build $(WEB_DIR)

# The page served on this machine, for playing it in a browser here.
web-serve: web
	ports/web/serve $(WEB_DIR)/page

# The page played in Chromium, Firefox and WebKit, by a test built here.
web-test: NEEDS = web-test
web-test: WEB_NEEDS = web-test
web-test: web build
	ports/web/test-in-browsers $(WEB_DIR) $(BUILD_DIR)/ports/web/tst_web

# The page's first frame against a floor's, and its size as served
# (docs/web.md).
bench-web: NEEDS = web-test
bench-web: WEB_NEEDS = web-test
bench-web: web build
	ports/web/bench $(WEB_DIR) $(BUILD_DIR)/ports/web/bench_web

# Start-up, memory and click response against a bare Qt window (docs/performance.md).
bench: deps
	bench/run

# Natively on Wayland against through XWayland, under Weston and mutter.
bench-wayland: deps
	bench/wayland

# Lays out every C++ file as .clang-format says; make test checks it.
format: deps
	tools/check-format --fix
