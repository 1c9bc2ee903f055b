# Writes the man page lugaw(6) from its template, with the OPTIONS section made from what the built
# program's --help prints, so that the page lists every option the program takes.
#   cmake -DLUGAW=<program> -DTEMPLATE=<lugaw.6.in> -DOUTPUT=<lugaw.6> -DLUGAW_VERSION=.. -DLUGAW_VERSION_DATE=..
#         -DLUGAW_FULL_DATADIR=.. -P ManPage.cmake

execute_process(COMMAND "${LUGAW}" --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${LUGAW} --help failed (${result})")
endif()

# roff: a backslash is written \e, a hyphen \-; a line must not start with a dot or a quote.
function(lugaw_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${help}")
set(options "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^  (-[^ ]+( [^ ]+)*)  +(.*)$")
    # "  --option ARG  what it does": the option in bold, its arguments in italics.
    set(head "${CMAKE_MATCH_1}")
    set(what "${CMAKE_MATCH_3}")
    string(REGEX MATCH "^[^ ]+" name "${head}")
    string(LENGTH "${name}" name_length)
    string(SUBSTRING "${head}" ${name_length} -1 args)
    string(STRIP "${args}" args)
    lugaw_roff("${name}" name)
    lugaw_roff("${args}" args)
    lugaw_roff("${what}" what)
    if(args)
      string(APPEND options ".TP\n.BI \"${name} \" \"${args}\"\n${what}\n")
    else()
      string(APPEND options ".TP\n.B ${name}\n${what}\n")
    endif()
    math(EXPR count "${count} + 1")
  elseif(line MATCHES "^    +(.*)$" AND count GREATER 0)
    # A description's next line.
    lugaw_roff("${CMAKE_MATCH_1}" more)
    string(APPEND options "${more}\n")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${LUGAW} --help listed no options")
endif()
string(REGEX REPLACE "\n$" "" LUGAW_OPTIONS "${options}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
