# Two commands on a fresh Debian machine: `make run` and `make test`.
BUILD  := build
JOBS   := $(shell nproc)
CONTENT_STAGE := $(BUILD)/content/Data Files
USER_CONTENT  := $(BUILD)/Data Files

.PHONY: all deps dev-tools configure build run test bench clean

all: build

deps:
	@scripts/install-deps.sh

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

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	@for b in $(BUILD)/benchmarks/bench_*; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done

clean:
	rm -rf $(BUILD)/CMakeFiles $(BUILD)/src $(BUILD)/tests
