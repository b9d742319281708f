# Vespra: build with CMake, run, test, benchmark.
BUILD ?= build
DIR ?= $(HOME)/vespra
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

# The data folder gets the program's own texts every time and the user's files only once.
run: program
	mkdir -p "$(DIR)"
	cp -f data/HELP.CAL data/MACRO.CAL "$(DIR)/"
	for f in data/*; do \
	  case "$$f" in */HELP.CAL|*/MACRO.CAL) continue;; esac; \
	  [ -e "$(DIR)/$$(basename $$f)" ] || cp "$$f" "$(DIR)/"; \
	done
	cd "$(DIR)" && "$(CURDIR)/$(BUILD)/vespra" $(ARGS)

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
# and 240 HELP lines of at most 257 bytes, one CTRL.CAL line of 258.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= events:38500 macro:165765 help:61680 control:600 key_decoder:4096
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

install: build
	install -d $(DESTDIR)/usr/local/bin $(DESTDIR)/usr/local/share/vespra
	install -m 755 $(BUILD)/vespra $(BUILD)/vespra-* $(DESTDIR)/usr/local/bin/
	install -m 644 data/* $(DESTDIR)/usr/local/share/vespra/

clean:
	rm -rf build build-sanitize build-bench build-fuzz
