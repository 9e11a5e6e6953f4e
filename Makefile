# Lawn Heroes: set-up, build, play and test.
# `make play` and `make test` install what is missing, configure and build.

PRESET  ?= release
BUILD   := build/$(PRESET)
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build needs (the toolchain, the libraries, the JDK for the phone host's test,
# the art step, the CJK font, the manual page, the validators of the launcher entry and AppStream
# metadata the tests run, and the balance simulator's plotter and GNU parallel for its example).
PACKAGES := cmake ninja-build g++ ccache pkg-config \
            libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
            libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev liblz4-dev \
            libcli11-dev libspdlog-dev libfontconfig-dev libcpp-httplib-dev libssl-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            default-jdk-headless librsvg2-bin fonts-wqy-microhei python3 \
            help2man groff-base desktop-file-utils appstream \
            gnuplot-nox parallel
# ...and what `make package` needs on top: dpkg-shlibdeps (dpkg-dev, file) and lintian.
PACKAGE_TOOLS := dpkg-dev file lintian
# ...and what `make bench` and `make bench-check` need: callgrind, and a virtual display for the
# opengl figures of the drawn-frame benchmark.
BENCH_TOOLS := valgrind xvfb xauth
# The package is built with all of Debian's hardening flags.
DEB_FLAGS = -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) \
                               $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)" \
            -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"

.PHONY: help deps configure build play test bench bench-check asan reliability soak fuzz package format lint clean

help: ## list the targets
	@grep -E '^[a-z-]+:.*## ' $(MAKEFILE_LIST) | sed -E 's/:.*## /\t/' | expand -t 12

deps: ## install the missing Debian packages
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; elif command -v sudo >/dev/null; then SUDO=sudo; else \
	    echo "Run as root: apt-get install -y$$missing"; exit 1; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq$$missing; \
	fi

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure ## build the game and the tests
	@cmake --build $(BUILD) -j $(JOBS)

play: build ## build and start the game in a window, at the title screen
	./$(BUILD)/lawnheroes

test: build ## build and run every test
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: deps ## build and run the benchmarks: the battle step, the simulator, the drawn frame and start-up beside floors
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_TOOLS)"
	@cmake --preset bench >/dev/null && cmake --build build/bench -j $(JOBS)
	./build/bench/bench/battle_bench
	./build/bench/bench/simulate_bench
	xvfb-run -a -s "-screen 0 1920x1080x24" ./build/bench/bench/draw_bench --gl
	./build/bench/bench/startup_bench

bench-check: deps ## instructions per frame under callgrind, failing when more than 3 % over bench/baseline.json
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_TOOLS)"
	@cmake --preset bench >/dev/null && cmake --build build/bench -j $(JOBS)
	python3 bench/bench_check.py --build build/bench

asan: ## build and test with the address and undefined-behaviour sanitizers
	$(MAKE) test PRESET=asan

# The rewards kill test at full length: a child plays a scripted session of claims, purchases and
# stamina while it is killed (SIGKILL) at random moments; `make test` runs it with 20 kills.
RELIABILITY_KILLS ?= 1000

reliability: build ## kill the rewards session RELIABILITY_KILLS (default 1000) times: nothing committed is lost
	LH_REWARD_KILLS=$(RELIABILITY_KILLS) ./$(BUILD)/tests/game_tests --gtest_filter='Kill.*'

# The soak: the sanitizer build's simulator plays SOAK_BATTLES plain battles on SOAK_JOBS workers.
# Each report (a fault, undefined behaviour, a leak, also a worker's battles' leaks) is a file in
# build/soak/reports; the run fails unless there are none. The pools' largest sizes are printed at
# the end. The sanitizer build is lightly optimised (-O1, the asan-opt preset), the checks unchanged:
# a battle takes about 14 s of one core (80 s at -O0), 1,000 battles about 17 minutes on 13 workers.
SOAK_BATTLES ?= 1000
SOAK_JOBS ?= 6
SOAK_DIR := build/soak

soak: deps ## the simulator plays SOAK_BATTLES (default 1000) battles under ASan, UBSan and LSan: no report allowed
	@cmake --preset asan-opt >/dev/null && cmake --build build/asan-opt -j $(JOBS) --target lawnheroes
	@rm -rf $(SOAK_DIR) && mkdir -p $(SOAK_DIR)/reports
	@status=0; start=$$(date +%s); \
	ASAN_OPTIONS=log_path=$(CURDIR)/$(SOAK_DIR)/reports/asan:detect_leaks=1 \
	UBSAN_OPTIONS=log_path=$(CURDIR)/$(SOAK_DIR)/reports/ubsan:print_stacktrace=1 \
	  ./build/asan-opt/lawnheroes simulate --strategy plain --seeds $(SOAK_BATTLES) --jobs $(SOAK_JOBS) \
	    --out $(SOAK_DIR)/simulation || status=$$?; \
	battles=$$(($$(wc -l < $(SOAK_DIR)/simulation/results.csv) - 1)); \
	reports=$$(find $(SOAK_DIR)/reports -type f | wc -l); \
	echo "soak: $$battles battles in $$(($$(date +%s) - start)) s on $(SOAK_JOBS) workers, $$reports sanitizer reports (in $(SOAK_DIR)/reports), simulator exit $$status"; \
	test $$status -eq 0 -a $$reports -eq 0

# Inputs up to 256 KiB: some faults only show in long inputs (a long calendar entry overflowed a
# regular expression's stack). A crash is kept as build/fuzz/crashes/<target>-crash-<hash>.
FUZZ_SECONDS ?= 60
FUZZ_MAX_LEN ?= 262144

fuzz: deps ## build the fuzz targets with clang and run each for FUZZ_SECONDS (default 60) seconds
	@$(MAKE) --no-print-directory deps PACKAGES=clang
	@CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLH_BUILD_FUZZ=ON -DLH_BUILD_TESTS=OFF >/dev/null && cmake --build build/fuzz -j $(JOBS)
	@mkdir -p build/fuzz/crashes
	@for f in build/fuzz/fuzz/fuzz_*; do n=$$(basename $$f); echo "== $$n"; mkdir -p build/fuzz/corpus/$$n; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -artifact_prefix=build/fuzz/crashes/$$n- \
	    build/fuzz/corpus/$$n fuzz/corpus/$$n || exit 1; done

package: build ## build the .deb (CPack), check it with lintian, run the game unpacked from it
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGE_TOOLS)"
	@cmake --preset package $(DEB_FLAGS) >/dev/null
	@cmake --build build/package -j $(JOBS) --target all screenshots
	@rm -f build/package/lawnheroes_*.deb && cd build/package && cpack -G DEB
	lintian --fail-on error --display-info build/package/lawnheroes_*.deb
	./$(BUILD)/tests/e2e_tests --gtest_filter='DebianPackage.*'
	@echo "AppStream's screenshot, to publish under the web site's screenshots/: build/package/packaging/screenshots/battle.png"

format: ## reformat the sources with clang-format
	@find src private tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

lint: configure ## run clang-tidy over the sources
	@find src -name '*.cpp' | xargs clang-tidy -p $(BUILD) --quiet

clean: ## remove the build folders
	rm -rf build
