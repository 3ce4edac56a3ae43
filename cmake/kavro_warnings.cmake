# kavro_enable_warnings(<target>...): the one warning set of the project's own code (the
# modules, the back-end, the executables, the benchmarks; the tests take it folder-wide). With
# KAVRO_WARNINGS_AS_ERRORS (the test build) any of them fails the build.
function(kavro_enable_warnings)
  foreach(_target IN LISTS ARGN)
    target_compile_options(${_target} PRIVATE ${KAVRO_WARNING_FLAGS})
  endforeach()
endfunction()
