# `make run` and `make test` do all the set-up: missing Debian packages are
# installed, then the project is configured and built in $(BUILD_DIR).
BUILD_DIR ?= build

.PHONY: run test build deps screenshot package

run: build
	@tools/run-window $(BUILD_DIR)/tolvani

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel 2

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja
	cmake --build $(BUILD_DIR)

deps:
	@tools/install-deps

# Redraws docs/window.png, the README's picture of the window.
screenshot: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/docs/shoot_window docs/window.png

# Builds the Debian package into $(BUILD_DIR)/package.
package: build
	cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR)/package
