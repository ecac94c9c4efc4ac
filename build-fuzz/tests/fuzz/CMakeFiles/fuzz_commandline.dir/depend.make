# Empty dependencies file for fuzz_commandline.
# This may be replaced when dependencies are built.
