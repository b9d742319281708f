# Vespra: build with CMake, run, test, benchmark.
BUILD ?= build
DIR ?= $(HOME)/vespra
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all build program run test test-sanitize bench install clean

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

# Everything CI builds beside the README's test command: the tests, the benchmarks and the
# fuzz targets with warnings as errors, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="-DVESPRA_SANITIZE=ON -DVESPRA_WERROR=ON -DVESPRA_BENCH=ON -DVESPRA_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug"

bench:
	.ci/install-packages.sh ci
	cmake -S . -B build-bench -DVESPRA_BENCH=ON -DVESPRA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/*_bench; do $$b; done

install: build
	install -d $(DESTDIR)/usr/local/bin $(DESTDIR)/usr/local/share/vespra
	install -m 755 $(BUILD)/vespra $(BUILD)/vespra-* $(DESTDIR)/usr/local/bin/
	install -m 644 data/* $(DESTDIR)/usr/local/share/vespra/

clean:
	rm -rf build build-sanitize build-bench
