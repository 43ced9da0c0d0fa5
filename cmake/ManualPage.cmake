# Writes one program's manual page from its --help and --version with
# help2man, compressed as Debian ships manual pages (gzip -9n: no name, no
# time stamp). Run as a script: cmake -Dhelp2man=... -Dgzip=... -Dprogram=...
# -Dsummary=... -Dpage=... -P ManualPage.cmake.
execute_process(
    COMMAND "${help2man}" --no-info --section 1 --name "${summary}" "${program}"
    OUTPUT_VARIABLE text
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "help2man could not read ${program} --help")
endif()
# help2man knows the Options, Environment and Files paragraphs as sections;
# the exit codes are a section of their own too.
string(REPLACE ".SS \"Exit status:\"" ".SH \"EXIT STATUS\"" text "${text}")
file(WRITE "${page}" "${text}")
execute_process(COMMAND "${gzip}" -9nf "${page}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "gzip could not compress ${page}")
endif()
