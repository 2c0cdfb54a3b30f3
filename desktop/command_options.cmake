# Writes the manual page's COMMANDS section: each command's own --help (its arguments and
# options), in the order `tesnik --help` lists them. Run as
#   cmake -DTESNIK=path/to/tesnik -DOUTPUT=commands.h2m -P command_options.cmake
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in a script
execute_process(COMMAND ${TESNIK} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "tesnik [a-z][a-z-]+ " named "${help}")
set(section "[COMMANDS]\n")
set(seen)
foreach(match IN LISTS named)
  string(REGEX REPLACE "tesnik ([a-z-]+) " "\\1" command "${match}")
  if(command IN_LIST seen)
    continue()
  endif()
  list(APPEND seen ${command})
  execute_process(COMMAND ${TESNIK} ${command} --help OUTPUT_VARIABLE options COMMAND_ERROR_IS_FATAL ANY)
  # Verbatim in roff: backslashes doubled, a leading dot or quote kept from reading as a request.
  string(REPLACE "\\" "\\\\" options "${options}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" options "${options}")
  string(APPEND section ".SS ${command}\n.nf\n${options}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${section}")
