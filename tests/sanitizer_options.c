/* The sanitizers' options, linked into every program of the sanitizer build: the black-box
   tests start the programs with environments of their own, so the options cannot come from
   the environment. A report ends the process with a failure status (no recovery).
   verify_asan_link_order=0 lets a preloaded library (faketime) come before the sanitizer
   runtime. */
const char* __asan_default_options(void) {
  return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:"
         "verify_asan_link_order=0";
}
const char* __ubsan_default_options(void) { return "halt_on_error=1:print_stacktrace=1"; }
