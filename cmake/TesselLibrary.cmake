# One static library per program folder, made of every source file in it (sub-folders included,
# app/main excepted: it holds the executable's entry). A folder with no sources yet is an
# interface library, so the others can name it all the same.
#
# The program's folders use each other freely (they are one program, split by subsystem), so
# they are linked as one group: tessel_program carries them all.

set(TESSEL_PROGRAM_FOLDERS "" CACHE INTERNAL "")

function(tessel_program_library folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "/app/main/")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${folder} STATIC ${sources})
    target_compile_options(${folder} PRIVATE ${TESSEL_WARNINGS})
    target_include_directories(${folder} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${folder} PUBLIC framework)
  else()
    add_library(${folder} INTERFACE)
    target_include_directories(${folder} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${folder} INTERFACE framework)
  endif()
  set(TESSEL_PROGRAM_FOLDERS ${TESSEL_PROGRAM_FOLDERS} ${folder} CACHE INTERNAL "")
endfunction()

function(tessel_link_program_libraries)
  add_library(tessel_program INTERFACE)
  set(static_folders "")
  foreach(folder ${TESSEL_PROGRAM_FOLDERS})
    get_target_property(kind ${folder} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      list(APPEND static_folders ${folder})
    endif()
  endforeach()
  # The folders call into each other: link them as a group so their order does not matter.
  if(static_folders)
    target_link_libraries(tessel_program INTERFACE
      "$<LINK_GROUP:RESCAN,${static_folders}>" framework)
  else()
    target_link_libraries(tessel_program INTERFACE framework)
  endif()
  target_include_directories(tessel_program INTERFACE ${CMAKE_SOURCE_DIR})
endfunction()
