# The two commands of the README. Each installs what is missing, creates the
# project's Wine prefixes, and builds what changed.
.PHONY: all deps build test run clean

all: build

deps:
	@tools/install-deps

build: deps
	@tools/build

test: build
	@tools/test

run: build
	@tools/run

clean:
	rm -rf build
