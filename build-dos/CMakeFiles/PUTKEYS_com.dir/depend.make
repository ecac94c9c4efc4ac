# Empty dependencies file for PUTKEYS_com.
# This may be replaced when dependencies are built.
