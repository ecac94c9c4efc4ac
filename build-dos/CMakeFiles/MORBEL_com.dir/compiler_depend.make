# Empty compiler generated dependencies file for MORBEL_com.
# This may be replaced when dependencies are built.
