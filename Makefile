# `make run` builds and starts the game; `make test` builds and runs every
# test. Both install the Debian packages they need first.
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
RELEASE := build/release
# How long `make test` and `make fuzz` feed random score files to the loader.
FUZZ_SECONDS ?= 30

.PHONY: run test build bench screenshots contact-sheet sound fuzz

run: build
	./$(RELEASE)/game/vantrell

build:
	./scripts/install-deps.sh
	cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVANTRELL_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

test:
	./scripts/install-deps.sh --test
	cmake -S . -B build/test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	./tests/scores/fuzz/run_fuzz.sh $(FUZZ_SECONDS)
	ctest --test-dir build/test --output-on-failure -j $(JOBS)

# The score-file loader under libFuzzer (clang) for FUZZ_SECONDS seconds.
fuzz:
	./scripts/install-deps.sh --test
	./tests/scores/fuzz/run_fuzz.sh $(FUZZ_SECONDS)

# Benchmarks, optimised; they are not tests.
bench:
	./scripts/install-deps.sh --test
	cmake -S . -B build/bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/bench -j $(JOBS) --target audio_benchmark level_bench vantrell start_time
	./build/bench/tests/audio/audio_benchmark
	./build/bench/tools/level_bench headless
	SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ./tests/support/with_xvfb.sh \
	  ./build/bench/tools/level_bench sdl
	SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ./tests/support/with_xvfb.sh \
	  ./build/bench/tools/level_bench share
	./tools/measure_game_memory.sh build/bench/game/vantrell
	./tools/measure_game_cpu.sh build/bench/game/vantrell
	./tools/measure_game_cpu.sh --plain build/bench/game/vantrell
	./tests/support/with_xvfb.sh --wm ./build/bench/tools/start_time build/bench/game/vantrell

# Pictures of the title, the credits and level 1 (the real game under Xvfb)
# and of the screens that take long to reach (tools/frame_shot): every
# level at its busiest, the game-over screens and the table, in screenshots/.
screenshots: build
	./scripts/install-deps.sh --test
	./tools/take_screenshots.sh $(RELEASE)/game/vantrell screenshots
	cmake --build $(RELEASE) --target frame_shot
	./$(RELEASE)/tools/frame_shot --all screenshots

# All 173 sprites on one sheet: screenshots/contact-sheet.png.
contact-sheet: build
	cmake --build $(RELEASE) --target contact_sheet
	mkdir -p screenshots
	./$(RELEASE)/tools/contact_sheet screenshots/contact-sheet.png

# One effect or track to a file you can play: make sound NAME=LevelTrack3
# writes screenshots/LevelTrack3.ogg (effects: .wav).
sound: build
	cmake --build $(RELEASE) --target render_audio
	mkdir -p screenshots
	./$(RELEASE)/tools/audio/render_audio $(NAME) screenshots/$(NAME).$(if $(findstring Track,$(NAME)),ogg,wav)
