# quorvane_library(<name> [QT] [DEPENDS <targets>...])
#   Builds the static library quorvane_<name> from every .cpp of the calling folder.
#   Headers are included as "core/text/numbers.hpp", relative to src/.
function(quorvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB _hdrs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.hpp")
  if(_srcs)
    add_library(quorvane_${name} STATIC ${_srcs} ${_hdrs})
    target_include_directories(quorvane_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(quorvane_${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(quorvane_${name} INTERFACE ${_hdrs})
    target_include_directories(quorvane_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(quorvane_${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# quorvane_tests(<name> LIBS <targets>... [WINDOWS])
#   Builds test_<name> from every *_test.cpp of the calling folder and registers its cases with CTest.
#   WINDOWS runs the cases on Qt's offscreen platform.
function(quorvane_tests name)
  cmake_parse_arguments(ARG "WINDOWS" "" "LIBS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(test_${name} ${_srcs})
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    QUORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUORVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set(_env "QUORVANE_HOME=${CMAKE_CURRENT_BINARY_DIR}/home_${name}")
  if(ARG_WINDOWS)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen")
  endif()
  # ENVIRONMENT is a list; its separators must survive being passed on as one property value.
  string(REPLACE ";" "\\;" _env "${_env}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
endfunction()

# Adds every child folder that has a CMakeLists.txt, in name order.
function(quorvane_add_subdirs)
  file(GLOB _children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT _children)
  foreach(_child IN LISTS _children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${_child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt")
      add_subdirectory(${_child})
    endif()
  endforeach()
endfunction()

# quorvane_benchmark(<name> <source> LIBS <targets>...)
function(quorvane_benchmark name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(bench_${name} ${source})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
