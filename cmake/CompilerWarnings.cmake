# Every target of the project itself builds with these warnings; third-party
# code (JUCE's modules) is compiled in its own target without them.
add_library(calyra_warnings INTERFACE)
target_compile_options(calyra_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
