# Empty dependencies file for fuzz_paths.
# This may be replaced when dependencies are built.
