# The version is stated once, in the file VERSION ("18.00.00": major, two-digit minor, two-digit
# patch). From it come the header BelVersion.h (version block, string table, report) and
# BEL_VERSION_TEXT for the release's name; scripts/release.sh reads the same file.
file(STRINGS ${PROJECT_SOURCE_DIR}/VERSION BEL_VERSION_TEXT LIMIT_COUNT 1)
if(NOT BEL_VERSION_TEXT MATCHES "^([0-9]+)\\.([0-9][0-9])\\.([0-9][0-9])$")
  message(FATAL_ERROR "VERSION must read like 18.00.00, not '${BEL_VERSION_TEXT}'")
endif()
# The numbers of the version block drop the leading zeros: 18.00.00 is 18,0,0,0.
math(EXPR bel_major "${CMAKE_MATCH_1}")
math(EXPR bel_minor "1${CMAKE_MATCH_2} - 100")
math(EXPR bel_patch "1${CMAKE_MATCH_3} - 100")
set(BEL_VERSION_NUMBERS "${bel_major},${bel_minor},${bel_patch},0")
set(BEL_GENERATED_INCLUDE ${PROJECT_BINARY_DIR}/generated/include)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BelVersion.h.in ${BEL_GENERATED_INCLUDE}/BelVersion.h @ONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/VERSION)
