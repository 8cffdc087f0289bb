# The two commands of the README: `make run` builds and starts the game,
# `make test` builds and runs every test. Both install what they need first.
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: run test build bench screenshots contact-sheet

run: build
	./build/release/vantrell

build:
	./scripts/install-deps.sh
	cmake -S . -B build/release $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVANTRELL_TESTS=OFF
	cmake --build build/release -j $(JOBS)

test:
	./scripts/install-deps.sh --test
	cmake -S . -B build/test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	ctest --test-dir build/test --output-on-failure -j $(JOBS)
