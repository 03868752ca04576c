# The two commands of the README. Each installs what is missing, creates the
# project's Wine prefixes, and builds what changed.
.PHONY: all deps build test run clean fuzz soak

all: build

deps:
	@tools/install-deps

build: deps
	@tools/build

test: build
	@tools/test

# Runs every fuzz target for FUZZ_SECONDS each (default 180) and prints its
# executions, new coverage and faults; make test replays the corpora only.
fuzz: deps
	@tools/fuzz

# Random user actions in the real program for SOAK_MINUTES (default 30) from
# new seeds, checked after each; prints every distinct failure with its seed
# and shortest action list. make test runs a few fixed seeds briefly.
soak: deps
	@tools/soak

# The program and the stand-in show server only: the host build is for tests.
run: deps
	@tools/build quivane hvx_standin
	@tools/run $(SHOW)

clean:
	rm -rf build
