# The two everyday commands are `make run` and `make test`.
.PHONY: deps configure build test test-asan bench fuzz run package format clean \
        test-windows package-windows

# `make bench BENCH_ARGS=--all-articles` reads all 24,000 articles in the bulk row.
# Seconds each fuzz target runs under `make fuzz`.
SECONDS ?= 30

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

test: build
	@ctest --preset default

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench
	@scripts/run-bench build/bench $(BENCH_ARGS)

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@scripts/run-fuzz build/fuzz $(SECONDS)

# Only what it runs: the window, the simulator and the command-line tool its
# advice names; no tests, no benchmarks.
run: configure
	@cmake --build --preset default --target tessel-config tessel-sim tessel
	@scripts/run build/default

# A .deb in build/default/package, from the built programs.
package: build
	@cd build/default && cpack

# The Windows programs cross-built with mingw-w64; their tests run under wine
# in a wine prefix of the build's own.
# The Linux simulator serves the serial end-to-end test through a wine COM port.
# tessel-pty-peer holds the far end of the COM port the serial port tests use.
test-windows: configure
	@cmake --build --preset default --target tessel-sim tessel-pty-peer
	@scripts/install-deps windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows
	@ctest --preset windows

# A zip of tessel.exe, tessel-sim.exe, README and licence in build/windows/package.
package-windows:
	@scripts/install-deps windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows --target tessel tessel-sim
	@cd build/windows && cpack

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
