# Helpers shared by every module's CMakeLists.txt.

# ostrel_plugin(<name> SOURCES ... LIBS ...)
# A driver plug-in: a module loaded with dlopen(RTLD_NOW|RTLD_LOCAL). Several
# plug-ins define classes of the same names with different layouts, so every
# symbol is hidden; the only export is the factory, marked with
# OSTREL_PLUGIN_EXPORT in the source.
function(ostrel_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic)
endfunction()

# ostrel_test(<name> SOURCES ... LIBS ... [LABELS ...] [TIMEOUT s] [SERIAL])
# One GoogleTest program, registered with CTest as one test. SERIAL keeps the
# test from running beside any other: use it for tests that restart a shared
# server, since that drops every other test's connection.
function(ostrel_test name)
  if(NOT OSTREL_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "SERIAL" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ostrel-testsupport GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  # Keep every test away from the user's own settings: the registry and the
  # per-user files go to a folder of the test's own in the build tree.
  set(home ${CMAKE_CURRENT_BINARY_DIR}/${name}.home)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "OSTREL_REGISTRY_DIR=${home}/registry" "OSTREL_CONFIG_DIR=${home}/config")
  if(T_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
