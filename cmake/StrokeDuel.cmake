# Shared build rules: warnings, sanitizers, and one-line helpers for libraries, tests, benches.

add_library(sd_options INTERFACE)
target_compile_options(sd_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(SD_WERROR)
  # GCC 12's flow-based warnings (maybe-uninitialized, array-bounds, stringop-overflow) fire inside
  # libstdc++ (std::regex, std::function, std::string) at -O2; they stay warnings, and the sanitizer
  # build checks the real thing.
  target_compile_options(sd_options INTERFACE -Werror -Wno-error=maybe-uninitialized -Wno-error=array-bounds -Wno-error=stringop-overflow)
endif()
if(SD_SANITIZE)
  target_compile_options(sd_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(sd_options INTERFACE -fsanitize=address,undefined)
endif()

# sd_library(NAME DEPS a b ...) : a library from every .cpp in the current folder (recursively).
function(sd_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Header-only so far (or a folder being started): still a target others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE sd_options ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC sd_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# sd_test(NAME DIR dir LIBS a b ... [REGISTRATION header call]) : one GoogleTest executable from
# every .cpp in tests/<dir>. With REGISTRATION its main makes the layer's registration call first.
function(sd_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;REGISTRATION" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(ARG_REGISTRATION)
    list(GET ARG_REGISTRATION 0 SD_REGISTRATION_HEADER)
    list(GET ARG_REGISTRATION 1 SD_REGISTRATION_CALL)
    configure_file(${CMAKE_SOURCE_DIR}/tests/LayerMain.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp @ONLY)
    list(APPEND sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
  endif()
  add_executable(${name} ${sources})
  add_dependencies(${name} content)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SD_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SD_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SD_ASSET_DIR=${CMAKE_BINARY_DIR}/assets")
endfunction()

# sd_bench(NAME SOURCES ... LIBS ...) : a Google Benchmark executable.
function(sd_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()

include(GoogleTest)
