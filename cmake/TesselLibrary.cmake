# The program's folders, one static library each, in one order: each folder uses only the
# folders before it in TESSEL_FOLDER_ORDER (and the platform layer), never one after it.
#
# The order is enforced twice:
# - each library links only the library just before it (and so, transitively, all those below),
#   without link groups, so a use of a higher folder's symbols does not link;
# - each library compiles against an include view: a folder in the build tree holding links to its
#   own source folder and to those below it, and nothing else. An include of a higher folder's
#   header ("bookwindow/Pages.h" from book/) is then a missing file, and the build stops there.
#
# app/main, the composition root (start-up and the splash hand-over), sits above every folder:
# its library `startup` links the top one, and the executable's entry links `startup`.

set(TESSEL_FOLDER_ORDER app book tools tracking media assessment authoring hotspots bookwindow)
set(TESSEL_VIEWS_DIR ${CMAKE_BINARY_DIR}/include-views)

# A link `view/name` to the source folder `source`, made once.
function(_tessel_view_link view name source)
  if(NOT EXISTS ${view}/${name} AND NOT IS_SYMLINK ${view}/${name})
    file(CREATE_LINK ${source} ${view}/${name} SYMBOLIC)
  endif()
endfunction()

# Makes the include view of `target` for the given folders and sets TESSEL_VIEW to its path. The
# app folder is linked entry by entry, leaving out app/main, so no folder below the composition
# root can include it.
function(tessel_include_view target)
  set(view ${TESSEL_VIEWS_DIR}/${target})
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${folder})
      continue()
    endif()
    if(folder STREQUAL "app")
      file(MAKE_DIRECTORY ${view}/app)
      file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/app/*)
      foreach(entry ${entries})
        get_filename_component(name ${entry} NAME)
        if(NOT name STREQUAL "main")
          _tessel_view_link(${view}/app ${name} ${entry})
        endif()
      endforeach()
    else()
      _tessel_view_link(${view} ${folder} ${CMAKE_SOURCE_DIR}/${folder})
    endif()
  endforeach()
  set(TESSEL_VIEW ${view} PARENT_SCOPE)
endfunction()

# The sources of a program folder (sub-folders included, app/main excepted).
function(_tessel_folder_sources folder out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "/app/main/")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Every program folder's library, each linked to the one before it. A folder without sources yet
# is an interface library that passes the link on.
function(tessel_program_libraries)
  set(below framework)
  set(visible framework)
  foreach(folder ${TESSEL_FOLDER_ORDER})
    list(APPEND visible ${folder})
    tessel_include_view(${folder} ${visible})
    _tessel_folder_sources(${folder} sources)
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(cpp)
      add_library(${folder} STATIC ${sources})
      target_compile_options(${folder} PRIVATE ${TESSEL_WARNINGS})
      target_include_directories(${folder} PUBLIC ${TESSEL_VIEW})
      target_link_libraries(${folder} PUBLIC ${below})
    else()
      add_library(${folder} INTERFACE)
      target_include_directories(${folder} INTERFACE ${TESSEL_VIEW})
      target_link_libraries(${folder} INTERFACE ${below})
    endif()
    set(below ${folder})
  endforeach()

  # The composition root: start-up and the splash window's hand-over to the book window.
  set(root_view ${TESSEL_VIEWS_DIR}/startup)
  file(MAKE_DIRECTORY ${root_view})
  _tessel_view_link(${root_view} app ${CMAKE_SOURCE_DIR}/app)
  foreach(folder framework ${TESSEL_FOLDER_ORDER})
    if(NOT folder STREQUAL "app" AND EXISTS ${CMAKE_SOURCE_DIR}/${folder})
      _tessel_view_link(${root_view} ${folder} ${CMAKE_SOURCE_DIR}/${folder})
    endif()
  endforeach()
  file(GLOB root_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/main/*.cpp
       ${CMAKE_SOURCE_DIR}/app/main/*.h)
  list(FILTER root_sources EXCLUDE REGEX "/app/main/main\\.cpp$")
  add_library(startup STATIC ${root_sources})
  target_compile_options(startup PRIVATE ${TESSEL_WARNINGS})
  target_include_directories(startup PUBLIC ${root_view})
  target_link_libraries(startup PUBLIC ${below})

  # The whole program, for the executable, the tests, the benchmarks and the developer tools.
  add_library(tessel_program INTERFACE)
  target_link_libraries(tessel_program INTERFACE startup)
  target_include_directories(tessel_program INTERFACE ${CMAKE_SOURCE_DIR})
endfunction()
