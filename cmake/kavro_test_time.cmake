# The tests' time limits follow the factor that their waits follow, KAVRO_TEST_TIME_FACTOR (at
# least 1): scripts/test.sh passes its value at configure time. Without one, 4 under the
# sanitizers (as scripts/test.sh gives their tests), 1 otherwise.
set(KAVRO_TEST_TIME_FACTOR "" CACHE STRING
    "How many times longer than on a quiet machine each test may run (empty: 4 under the sanitizers, else 1)")
if(KAVRO_TEST_TIME_FACTOR STREQUAL "")
  if(KAVRO_SANITIZE)
    set(_kavro_factor 4)
  else()
    set(_kavro_factor 1)
  endif()
else()
  set(_kavro_factor "${KAVRO_TEST_TIME_FACTOR}")
endif()
if(_kavro_factor MATCHES "^\\.?$" OR NOT _kavro_factor MATCHES "^([0-9]*)\\.?([0-9]*)$")
  message(FATAL_ERROR "KAVRO_TEST_TIME_FACTOR must be a number, such as 3 or 1.5 (not '${_kavro_factor}')")
endif()
# The factor in thousandths (CMake counts in whole numbers only).
set(_kavro_whole "${CMAKE_MATCH_1}")
string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 _kavro_thousandths)
string(REGEX REPLACE "^0+(.)" "\\1" _kavro_whole "0${_kavro_whole}")
string(REGEX REPLACE "^0+(.)" "\\1" _kavro_thousandths "${_kavro_thousandths}")
math(EXPR KAVRO_TEST_TIME_FACTOR_THOUSANDTHS "${_kavro_whole} * 1000 + ${_kavro_thousandths}")
if(KAVRO_TEST_TIME_FACTOR_THOUSANDTHS LESS 1000)
  set(KAVRO_TEST_TIME_FACTOR_THOUSANDTHS 1000)
endif()

# kavro_test_timeout(<variable> <seconds>): a time limit of that many seconds on a quiet
# machine, times the factor (rounded up), into <variable>.
function(kavro_test_timeout variable seconds)
  math(EXPR timeout "(${seconds} * ${KAVRO_TEST_TIME_FACTOR_THOUSANDTHS} + 999) / 1000")
  set(${variable} ${timeout} PARENT_SCOPE)
endfunction()
