# Empty dependencies file for fuzz_textfile.
# This may be replaced when dependencies are built.
