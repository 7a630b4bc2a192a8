# Target defaults and the two helpers every folder uses.

# Compiler settings for one target: C++20, warnings, optional sanitizers.
function(velmora_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VELMORA_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                            -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# Every executable of the project goes through here: each carries its version section (FileVersion.cmake).
function(velmora_executable_defaults target)
  velmora_defaults(${target})
  velmora_add_file_version(${target})
endfunction()

# A layer library made of every .cpp file of the calling folder:
#   velmora_library(name DEPS <public link deps...>)
# Sources are globbed so that adding a unit needs no edit here; headers are included by their path
# from the repository root ("RTL/RTL.Func.Date.h").
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB lSources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${lSources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  velmora_defaults(${name})
endfunction()
