# Vespra: build with CMake, run, test, benchmark.
BUILD ?= build
DIR ?= $(HOME)/vespra
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all build run test test-sanitize bench install clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The data folder gets the program's own texts every time and the user's files only once.
run: build
	mkdir -p "$(DIR)"
	cp -f data/HELP.CAL data/MACRO.CAL "$(DIR)/"
	for f in data/*; do \
	  case "$$f" in */HELP.CAL|*/MACRO.CAL) continue;; esac; \
	  [ -e "$(DIR)/$$(basename $$f)" ] || cp "$$f" "$(DIR)/"; \
	done
	cd "$(DIR)" && "$(CURDIR)/$(BUILD)/vespra" $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="-DVESPRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

bench:
	cmake -S . -B build-bench -DVESPRA_BENCH=ON -DVESPRA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/*_bench; do $$b; done

install: build
	install -d $(DESTDIR)/usr/local/bin $(DESTDIR)/usr/local/share/vespra
	install -m 755 $(BUILD)/vespra $(BUILD)/vespra-* $(DESTDIR)/usr/local/bin/
	install -m 644 data/* $(DESTDIR)/usr/local/share/vespra/

clean:
	rm -rf build build-sanitize build-bench
