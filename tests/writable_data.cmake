# Fails unless the writable data symbols of each library are exactly those
# allowed for it. Run with -DNM=... -DLIBS=name=path;... -DALLOWED=file.
file(STRINGS ${ALLOWED} allowed_lines REGEX "^[a-z]+ \\| ")
set(allowed "")
foreach(line IN LISTS allowed_lines)
  string(REGEX MATCH "^([a-z]+) \\| ([^|]+) \\|" _ "${line}")
  string(STRIP "${CMAKE_MATCH_2}" symbol)
  list(APPEND allowed "${CMAKE_MATCH_1}: ${symbol}")
endforeach()

set(found "")
foreach(entry IN LISTS LIBS)
  string(REGEX MATCH "^([a-z]+)=(.*)$" _ "${entry}")
  set(lib ${CMAKE_MATCH_1})
  # The ELF target reads the object code itself, not a link-time-optimisation
  # plug-in's summary, which has no sections.
  execute_process(COMMAND ${NM} --target=elf64-x86-64 -C -f sysv --defined-only ${CMAKE_MATCH_2}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "nm failed on ${CMAKE_MATCH_2}")
  endif()
  string(REPLACE "\n" ";" symbols "${symbols}")
  foreach(row IN LISTS symbols)
    # name | value | class | type | size | line | section
    if(NOT row MATCHES "^([^|]+)\\|[^|]*\\|[^|]*\\| *(OBJECT|TLS)\\|[^|]*\\|[^|]*\\|([^|]+)$")
      continue()
    endif()
    string(STRIP "${CMAKE_MATCH_1}" name)
    string(STRIP "${CMAKE_MATCH_3}" section)
    # Writable: data, zero-filled and thread-local sections; the relocated
    # read-only data (vtables, tables of pointers) is not.
    if(section MATCHES "^\\.(data|bss|tdata|tbss)" AND NOT section MATCHES "^\\.data\\.rel\\.ro")
      list(APPEND found "${lib}: ${name}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES found)

set(unexpected ${found})
list(REMOVE_ITEM unexpected ${allowed})
set(missing ${allowed})
list(REMOVE_ITEM missing ${found})
if(unexpected OR missing)
  list(JOIN unexpected "\n  " unexpected_text)
  list(JOIN missing "\n  " missing_text)
  message(FATAL_ERROR "writable data not allowed:\n  ${unexpected_text}\n"
                      "allowed but not found (take it off the list):\n  ${missing_text}")
endif()
