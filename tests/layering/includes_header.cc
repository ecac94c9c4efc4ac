// Includes the one header named by MORBEL_PROBED_HEADER. Compiled with the include directories
// of a part of the program, it shows whether that part can include the header at all.
#include MORBEL_PROBED_HEADER
