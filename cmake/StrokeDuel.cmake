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

# sd_library(NAME DEPS a b ... [PRIVATE_DEPS c ...] [PRIVATE_HEADERS glob ...] [EXCLUDE file ...]) :
# a static library from every .cpp in the current folder (recursively), src/<folder>.
# Its include root shows only src/<folder> (as <folder>/...): a library sees the headers of the
# libraries it links and no others. PRIVATE_HEADERS (globs inside the folder) are for the library
# itself; the include_edges_follow_layers test checks both rules, and that the links are declared.
function(sd_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;PRIVATE_HEADERS;EXCLUDE" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)

  set_property(GLOBAL APPEND PROPERTY SD_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY SD_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY SD_DEPS_${name} ${ARG_DEPS})
  set_property(GLOBAL PROPERTY SD_PRIVATE_DEPS_${name} ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL PROPERTY SD_PRIVATE_HEADERS_${name} ${ARG_PRIVATE_HEADERS})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(NOT sources)
    # Header-only so far (or a folder being started): still a target others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE sd_options ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC sd_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# sd_write_layer_graph(FILE) : every sd_library with its folder, the libraries it links (public
# and private) and its private headers, as CMake variables for cmake/CheckIncludeEdges.cmake.
function(sd_write_layer_graph file)
  get_property(libraries GLOBAL PROPERTY SD_LIBRARIES)
  set(text "set(SD_LIBRARIES ${libraries})\n")
  foreach(lib IN LISTS libraries)
    get_property(folder GLOBAL PROPERTY SD_FOLDER_${lib})
    string(APPEND text "set(SD_FOLDER_${lib} ${folder})\n")
    foreach(kind DEPS PRIVATE_DEPS)
      get_property(deps GLOBAL PROPERTY SD_${kind}_${lib})
      set(own)
      foreach(dep IN LISTS deps)
        if(dep IN_LIST libraries)
          list(APPEND own ${dep})
        endif()
      endforeach()
      string(APPEND text "set(SD_${kind}_${lib} ${own})\n")
    endforeach()
    get_property(headers GLOBAL PROPERTY SD_PRIVATE_HEADERS_${lib})
    string(APPEND text "set(SD_PRIVATE_HEADERS_${lib} ${headers})\n")
  endforeach()
  file(WRITE ${file} "${text}")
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
