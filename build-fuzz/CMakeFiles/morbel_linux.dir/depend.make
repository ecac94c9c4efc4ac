# Empty dependencies file for morbel_linux.
# This may be replaced when dependencies are built.
