# Every target of the project itself builds with these warnings; third-party
# code (JUCE's modules) is compiled in its own target without them.
add_library(calyra_warnings INTERFACE)
target_compile_options(calyra_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)

# CI builds with -DCALYRA_WERROR=ON, so that a warning in the project's own
# code fails the run instead of scrolling past. It stays off for everyone
# else: a newer compiler than the one CI uses warns about things this one
# does not, and that must not keep a user from building the program.
option(CALYRA_WERROR "Treat a warning in the project's own code as an error (CI turns it on)" OFF)
if(CALYRA_WERROR)
    target_compile_options(calyra_warnings INTERFACE -Werror)
endif()
