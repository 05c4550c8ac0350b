# Two commands on a fresh Debian machine: `make run` and `make test`.
BUILD  := build
JOBS   := $(shell nproc)
CONTENT_STAGE := $(BUILD)/content/Data Files
USER_CONTENT  := $(BUILD)/Data Files
PREFIX ?= $(HOME)/.local

.PHONY: all deps test-deps dev-tools configure build run test bench install uninstall package clean

all: build

deps:
	@scripts/install-deps.sh

# The desktop entry and metainfo validators and dpkg-dev, for the tests and the package.
test-deps:
	@scripts/install-deps.sh --test

# Xvfb, ImageMagick and xdotool, for looking at windows without a display.
dev-tools:
	@scripts/install-deps.sh --dev

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The content folder beside the program is the user's: copy it once, never over it.
run: build
	@if [ ! -e "$(USER_CONTENT)" ]; then \
	    echo "Putting a fresh \"Data Files\" beside the program"; \
	    cp -R "$(CONTENT_STAGE)" "$(USER_CONTENT)"; \
	fi
	@cd $(BUILD) && ./tessaly

test: test-deps build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# Only the programs: the build also leaves bench_*_autogen folders there.
bench: build
	@status=0; \
	for b in $(BUILD)/benchmarks/bench_*; do \
	    if [ -f "$$b" ] && [ -x "$$b" ]; then \
	        QT_QPA_PLATFORM=offscreen "$$b" || status=1; \
	    fi; \
	done; \
	exit $$status

# Into PREFIX (default ~/.local); the user's own files live elsewhere and are never touched.
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"
	@echo "Tessaly is installed in $(PREFIX); your own files live in" \
	    "$${XDG_DATA_HOME:-$$HOME/.local/share}/Tessaly/Data Files"

uninstall: configure
	@cmake -D PREFIX="$(PREFIX)" -P $(BUILD)/desktop/uninstall.cmake

package: test-deps build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)/CMakeFiles $(BUILD)/src $(BUILD)/tests
