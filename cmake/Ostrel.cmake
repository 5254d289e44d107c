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

# ostrel_add_resources(<target> <script.rc> [DEPENDS files...])
# Compiles a resource script with ostrel-rc (platform/win/tools/rc) into a
# C++ source that is built into <target>: the module then registers the
# script's resources and strings while it is loaded (FindResource,
# LoadString...). The script is read relative to the current source folder;
# its #include lines search the script's folder, then <target>'s include
# folders. ostrel-rc reports every header and image file it reads, so the
# source is rebuilt when any of them changes; DEPENDS adds files it cannot
# know of. <target> must be a program or a shared library: a static library
# would let the linker drop the registration.
function(ostrel_add_resources target script)
  cmake_parse_arguments(R "" "" "DEPENDS" ${ARGN})
  if(NOT TARGET ostrel-rc)
    message(FATAL_ERROR "ostrel_add_resources(${target}): the resource compiler is not part of the build "
                        "(platform/win must be added before the modules that have resources)")
  endif()
  get_filename_component(script_path ${script} ABSOLUTE)
  get_filename_component(script_name ${script} NAME_WE)

  # Each script of a module numbers its icon and cursor images from a range
  # of its own, since those ids share one table per module.
  get_target_property(scripts ${target} OSTREL_RESOURCE_SCRIPTS)
  if(NOT scripts)
    set(scripts 0)
  endif()
  math(EXPR image_id_base "1 + ${scripts} * 4096")
  math(EXPR scripts "${scripts} + 1")
  set_target_properties(${target} PROPERTIES OSTREL_RESOURCE_SCRIPTS ${scripts})

  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}.resources/${script_name}.rc.cpp)
  set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${target}.resources
    COMMAND ostrel-rc -o ${out} --depfile ${out}.d --image-id-base ${image_id_base}
            "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>" ${script_path}
    DEPENDS ostrel-rc ${script_path} ${R_DEPENDS}
    DEPFILE ${out}.d
    COMMENT "Compiling the resources of ${script}"
    COMMAND_EXPAND_LISTS
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_link_libraries(${target} PRIVATE platform-base)
endfunction()
