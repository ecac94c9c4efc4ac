# Empty dependencies file for morbel_dos_scrdump.
# This may be replaced when dependencies are built.
