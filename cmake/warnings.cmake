# Warnings for the project's own code. They become errors only with
# TOWNGAME_WERROR, which the test command and CI set: a packager's build with
# other flags or a newer compiler must never stop on a warning.
option(TOWNGAME_WERROR "Treat warnings in towngame's own code as errors" OFF)

add_library(towngame_warnings INTERFACE)
target_compile_options(towngame_warnings INTERFACE -Wall -Wextra -Wpedantic
    $<$<BOOL:${TOWNGAME_WERROR}>:-Werror>)
# GCC 12 reports -Wrestrict falsely inside std::string concatenation at -O2
# and above (GCC bug 105329, mended in GCC 13), so it is off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(towngame_warnings INTERFACE -Wno-restrict)
endif()
