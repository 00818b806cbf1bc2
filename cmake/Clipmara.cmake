# clipmara_library(<folder> DEPS <targets...>)
# One static library per source folder, named clipmara_<folder>; every .cpp of the folder belongs to it.
function(clipmara_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(clipmara_${folder} STATIC ${sources})
  target_include_directories(clipmara_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(clipmara_${folder} PUBLIC ${ARG_DEPS})
endfunction()

# clipmara_tests(<folder> DEPS <targets...>)
# One GoogleTest program per test folder, every test registered with ctest.
function(clipmara_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${folder}_tests ${sources})
  target_link_libraries(${folder}_tests PRIVATE ${ARG_DEPS} clipmara_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${folder}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${folder})
endfunction()

include(GoogleTest)

# clipmara_qt_library(<name> DEPS <targets...>)
# A library of the desktop shell from every .cpp below the current folder (subfolders included),
# with moc; `exclude` names files that belong elsewhere.
function(clipmara_qt_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# clipmara_discover_tests(<target> LABEL <label> ENVIRONMENT <NAME=value...>)
# Registers every test of a GoogleTest program with ctest, each run with the given environment.
# gtest_discover_tests splits a list given as a test property, so only its first variable would be
# set; the variables go to `env` in front of the program instead, for discovery and every test.
function(clipmara_discover_tests target)
  cmake_parse_arguments(ARG "" "LABEL" "ENVIRONMENT" ${ARGN})
  if(ARG_ENVIRONMENT)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "env;${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${ARG_LABEL})
endfunction()
