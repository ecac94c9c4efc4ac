# Empty dependencies file for fuzz_console.
# This may be replaced when dependencies are built.
