# The sanitizer build (LOM_SANITIZE=ON): every target instrumented for AddressSanitizer and
# UndefinedBehaviorSanitizer. Undefined behaviour is reported without stopping the program
# here, so that a report can be suppressed by name; the test run stops at the first one
# (UBSAN_OPTIONS=halt_on_error=1, see tools/setup.sh).
if(LOM_FUZZ)
  message(FATAL_ERROR "LOM_FUZZ already builds with the sanitizers; leave LOM_SANITIZE off")
endif()
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# The processes each test executable's tests are run in (see lom_add_test).
set(LOM_SANITIZE_SHARDS 4)
