# Ворталис: `make run` starts the program, `make test` runs the whole suite. Both install what is
# missing from Debian first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
# The project's sources, tracked or not yet (ignored files and build folders left out).
SOURCES     = $(sort $(wildcard $(filter-out build%,$(shell git ls-files --cached --others \
                --exclude-standard '*.cpp' '*.h'))))

PACKAGES = cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev \
           libjpeg62-turbo-dev libgtest-dev libbenchmark-dev qt6-translations-l10n \
           fonts-wine fonts-dejavu-core xvfb xauth xdotool metacity x11-utils libjpeg-turbo-progs \
           desktop-file-utils appstream dpkg-dev time libxcb1-dev dbus-daemon lintian \
           poppler-utils libfreetype-dev libfontconfig-dev libxcb-shm0-dev clang-format clang-tidy \
           qt6-wayland sway weston mutter

.PHONY: all deps configure build run test test-fast lint sanitize package screenshots bench clean format

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/vortalis

# The whole suite twice: the normal build, then AddressSanitizer + UndefinedBehaviorSanitizer
# (leaks included), where warnings are errors; in between, the sources as clang-format and
# clang-tidy want them.
test: test-fast lint sanitize

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORTALIS_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	# strndup is not checked: Debian 12's libxkbcommon-x11 reads past the end of a string with it
	# while Qt connects to an X server; the program itself never calls it.
	cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:intercept_strndup=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

format:
	clang-format -i $(SOURCES)

# Fails on a file clang-format would change and on any clang-tidy finding (.clang-tidy), over the
# project's own sources as the build compiles them (its compile_commands.json), in parallel. The
# Windows files (*Windows.cpp, tests/windows/) are not in a Linux build. Each file's findings are
# shown together; clang-tidy's count of what it left out (system headers) is not a finding.
TIDY_SOURCES = $(filter-out bench/% tests/windows/% %Windows.cpp,$(filter %.cpp,$(SOURCES)))
TIDY_COUNT   = ^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?(generated|treated as errors?)\.$$

lint: build
	clang-format --dry-run --Werror $(SOURCES)
	@printf '%s\n' $(TIDY_SOURCES) | \
	  xargs -P $(JOBS) -n 1 sh -c 'said=$$(clang-tidy -p "$(BUILD)" --quiet "$$0" 2>&1); \
	    failed=$$?; printf "%s\n" "$$said"; [ $$failed -eq 0 ] || echo "$$0: clang-tidy failed"' | \
	  grep -Ev '$(TIDY_COUNT)|^$$' > $(BUILD)/clang-tidy.txt || true
	@if [ -s $(BUILD)/clang-tidy.txt ]; then cat $(BUILD)/clang-tidy.txt; exit 1; fi
	@echo "clang-tidy: no findings"

# Speed and memory against a bare Qt floor, in a Release build (prints every figure).
bench: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVORTALIS_BENCH=ON
	cmake --build build-release -j $(JOBS)
	bench/run_bench.sh build-release

# A Debian package of the program, built with CPack into build/.
package: build
	cd $(BUILD) && cpack -G DEB

# Pictures of every screen for the README, rendered under a virtual X server.
screenshots: build
	xvfb-run -a -s "-screen 0 1920x1200x24" ./$(BUILD)/tests/render_screens docs/screenshots

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-release

# The Windows build (make windows, make windows-test): cmake/windows/windows.mk.
include cmake/windows/windows.mk
