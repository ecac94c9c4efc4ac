# Empty dependencies file for morbel_common.
# This may be replaced when dependencies are built.
