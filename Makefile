# Vespra: build with CMake, run, test, benchmark.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all build program run test test-sanitize bench fuzz install clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the program: it needs nothing beyond the compiler and the standard library.
program: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target vespra -j $(JOBS)

# The program prepares its data folder itself, ~/vespra or DIR, from data/: its own texts
# every time, the user's files only when they are missing.
run: program
	$(if $(DIR),VESPRA_DIR="$(DIR)") "$(BUILD)/vespra" $(ARGS)

# The test libraries are installed when missing; configuring again finds them.
test:
	.ci/install-packages.sh test
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# Everything CI builds beside the README's test command: the tests and the benchmarks
# with warnings as errors, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="-DVESPRA_SANITIZE=ON -DVESPRA_WERROR=ON -DVESPRA_BENCH=ON -DCMAKE_BUILD_TYPE=Debug"

bench:
	.ci/install-packages.sh ci
	cmake -S . -B build-bench -DVESPRA_BENCH=ON -DVESPRA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/*_bench; do $$b; done

# Fuzzing with libFuzzer (clang), FUZZ_SECONDS a target; what a run finds that covers new
# code joins the target's corpus in fuzz/corpus/, which `make test` replays. Each target
# takes inputs up to the largest valid file of its kind: 500 events of 77 bytes, 645 MACRO
# and 240 HELP lines of at most 257 bytes, one CTRL.CAL line of 258, 50 names or notes
# entries of 17 lines of at most 257 bytes; a calendar has no largest size, 16 KB hold a few
# events with their zones.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= events:38500 macro:165765 help:61680 control:600 entries:218450 key_decoder:4096 ics_import:16384
fuzz:
	.ci/install-packages.sh fuzz
	cmake -S . -B build-fuzz -DVESPRA_FUZZ=ON -DVESPRA_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	for t in $(FUZZ_TARGETS); do \
	  name=$${t%%:*}_fuzz; length=$${t##*:}; found=$$(mktemp -d); \
	  mkdir -p fuzz/corpus/$$name; \
	  build-fuzz/fuzz/$$name -max_len=$$length -max_total_time=$(FUZZ_SECONDS) $$found fuzz/corpus/$$name tests/fixtures data || exit 1; \
	  build-fuzz/fuzz/$$name -merge=1 -max_len=$$length fuzz/corpus/$$name $$found; \
	  rm -rf $$found; \
	done

# Through CMake's install rules: under PREFIX (that of the build, /usr/local unless configured
# otherwise) and, for packagers, under DESTDIR.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")

clean:
	rm -rf build build-sanitize build-bench build-fuzz
