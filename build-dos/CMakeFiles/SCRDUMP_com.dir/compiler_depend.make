# Empty compiler generated dependencies file for SCRDUMP_com.
# This may be replaced when dependencies are built.
