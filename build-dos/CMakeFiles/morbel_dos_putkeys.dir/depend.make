# Empty dependencies file for morbel_dos_putkeys.
# This may be replaced when dependencies are built.
