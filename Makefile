# Two commands on a fresh Debian machine: `make run` and `make test`.
BUILD  := build
JOBS   := $(shell nproc)
CONTENT_STAGE := $(BUILD)/content/Data Files
USER_CONTENT  := $(BUILD)/Data Files
PREFIX ?= $(HOME)/.local

.PHONY: all deps test-deps dev-tools configure build run test bench install uninstall package \
        fuzz sanitize clean

all: build

deps:
	@scripts/install-deps.sh

# The desktop entry and metainfo validators, dpkg-dev and the PDF readers, for the tests
# and the package.
test-deps:
	@scripts/install-deps.sh --test

# Xvfb, openbox, ImageMagick and xdotool, for looking at windows without a display;
# Orca and speech-dispatcher, for hearing them with a screen reader.
dev-tools:
	@scripts/install-deps.sh --dev

BUILD_TYPE ?= RelWithDebInfo

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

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
# Every row lands in one table, printed at the end of the run.
BENCH_TABLE := $(abspath $(BUILD))/bench-table.md

bench: build
	@status=0; rm -f "$(BENCH_TABLE)"; \
	for b in $(BUILD)/benchmarks/bench_*; do \
	    if [ -f "$$b" ] && [ -x "$$b" ]; then \
	        TESSALY_BENCH_TABLE="$(BENCH_TABLE)" QT_QPA_PLATFORM=offscreen "$$b" || status=1; \
	    fi; \
	done; \
	echo; echo "Every row of this run ($$(nproc) cores, $$(date -u +%F)):"; echo; \
	echo "| work | anchor | figure / anchor | ratio | goal | met |"; \
	echo "|---|---|---|---|---|---|"; \
	cat "$(BENCH_TABLE)" 2>/dev/null; \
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
# libFuzzer targets over the core (clang-14, ASan, UBSan), each run for
# FUZZ_SECONDS, at most JOBS at once, on a copy of its seed corpus.
FUZZ_BUILD   := build-fuzz
FUZZ_SECONDS := 300
FUZZ_TARGETS := budget_file formula number_text work_group_file database_file \
                text_coding cell_style example_table round_trip

fuzz:
	@scripts/install-deps.sh --sanitize
	@cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-14 \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS)
	@printf '%s\n' $(FUZZ_TARGETS) | xargs -P $(JOBS) -I{} sh -c \
	    'mkdir -p $(FUZZ_BUILD)/corpus/{} && cp -n tests/fuzz/corpus/{}/* $(FUZZ_BUILD)/corpus/{}/ ; \
	     cd $(FUZZ_BUILD) && ./fuzz_{} -max_total_time=$(FUZZ_SECONDS) -max_len=16384 \
	         -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 corpus/{} >fuzz_{}.log 2>&1 \
	     && echo "fuzz_{}: $$(grep -m1 stat::number_of_executed_units fuzz_{}.log)" \
	     || { echo "fuzz_{} found a fault, see $(FUZZ_BUILD)/fuzz_{}.log"; exit 255; }'

# The whole suite built with the address and undefined-behaviour sanitizers;
# any report fails the test that caused it.
SANITIZE_BUILD := build-asan

sanitize:
	@scripts/install-deps.sh --sanitize
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_COMPILER=clang++-14 \
	    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	@cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)/CMakeFiles $(BUILD)/src $(BUILD)/tests
