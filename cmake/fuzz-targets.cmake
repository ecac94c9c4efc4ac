# The fuzz targets, one for each tests/fuzz/fuzz_NAME.cc but the shared fuzz_support.cc: the fuzz
# build builds them, the default build runs them.
file(GLOB MORBEL_FUZZ_TARGETS CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests/fuzz
     ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_*.cc)
list(REMOVE_ITEM MORBEL_FUZZ_TARGETS fuzz_support.cc)
list(TRANSFORM MORBEL_FUZZ_TARGETS REPLACE "\\.cc$" "")
