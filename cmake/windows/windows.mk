# Ворталис for 64-bit Windows, cross-built on Debian with mingw-w64 and tested under Wine.
#   make windows        the program, build-windows/dist/Vortalis-windows-x64.zip and Vortalis-x64.msi
#   make windows-test   the core and screen tests under Wine on a virtual X server
# Qt and the libraries are built once from Debian's sources into WIN_CACHE, outside the tree.
WIN_CACHE ?= $(HOME)/.cache/vortalis-windows
WIN_BUILD ?= build-windows
WIN_JOBS  ?= $(JOBS)
WIN_TOOLS  = $(CURDIR)/cmake/windows
WIN_PACKAGES = g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
               wine wine64 nasm dpkg-dev cmake ninja-build qt6-base-dev qt6-base-dev-tools \
               qt6-translations-l10n googletest icoutils librsvg2-bin wixl zip xvfb xauth fonts-wine \
               fonts-dejavu-core

.PHONY: windows windows-deps windows-build windows-test windows-clean

windows-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WIN_PACKAGES)"

# In a second make, once the packages are there: the libraries' folder is named after the
# versions the packages brought.
windows: windows-deps
	@$(MAKE) --no-print-directory windows-build

windows-build:
	libraries=$$(sh $(WIN_TOOLS)/libraries.sh $(WIN_CACHE) $(WIN_JOBS)) && \
	cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$$libraries/qt/lib/cmake/Qt6/qt.toolchain.cmake \
	  -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(WIN_TOOLS)/mingw64.cmake \
	  -DVORTALIS_WINDOWS_PREFIXES="$$libraries/qt;$$libraries/deps" \
	  -DCMAKE_PREFIX_PATH=$$libraries/deps
	cmake --build $(WIN_BUILD) -j $(WIN_JOBS)
	cmake --build $(WIN_BUILD) --target windows_packages

# A virtual X server for Wine's windows; Wine itself in a prefix of the build's own, made first
# (wineboot takes seconds, more on a busy machine) so that no test waits for it.
windows-test: windows
	$(WIN_BUILD)/wine-run.sh --version
	cd $(WIN_BUILD) && xvfb-run -a -s "-screen 0 1920x1200x24" \
	  ctest --output-on-failure -j $(WIN_JOBS) --timeout 600

windows-clean:
	rm -rf $(WIN_BUILD)
