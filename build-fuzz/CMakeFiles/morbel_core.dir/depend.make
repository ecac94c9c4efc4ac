# Empty dependencies file for morbel_core.
# This may be replaced when dependencies are built.
