# Warnings for the project's own code. They become errors only with
# TOWNGAME_WERROR, which the test command and CI set: a packager's build with
# other flags or a newer compiler must never stop on a warning.
option(TOWNGAME_WERROR "Treat warnings in towngame's own code as errors" OFF)

add_library(towngame_warnings INTERFACE)
target_compile_options(towngame_warnings INTERFACE -Wall -Wextra -Wpedantic
    $<$<BOOL:${TOWNGAME_WERROR}>:-Werror>)
