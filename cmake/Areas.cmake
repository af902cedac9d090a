# mm_watch_sources(<name> <files>...)
# Lists a target's globbed files in a small CMake file that the configure step reads. CMake's
# moc step reruns when a file read at configure time changes, but not when a glob only finds
# new files; so a new header with Q_OBJECT is mocked on the next build, not after a fresh
# configure. The file is rewritten only when the list changes.
function(mm_watch_sources name)
  string(REPLACE ";" "\n# " listing "${ARGN}")
  set(watch ${CMAKE_BINARY_DIR}/areas/${name}_sources.cmake)
  file(CONFIGURE OUTPUT ${watch} CONTENT "# ${listing}\n" @ONLY)
  include(${watch})
endfunction()

# mm_area(<name> DIRS <folders under src/> LINKS <targets>)
# Builds one static library from every source under the given folders, so adding a
# file needs no edit here. Headers are found from src/ and from each file's folder.
function(mm_area name)
  cmake_parse_arguments(A "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp
         ${PROJECT_SOURCE_DIR}/src/${dir}/*.h
         ${PROJECT_SOURCE_DIR}/src/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # An area whose code has not been written yet still gives a library to link.
    set(placeholder ${CMAKE_BINARY_DIR}/areas/${name}_placeholder.cpp)
    file(WRITE ${placeholder} "// ${name}: no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  mm_watch_sources(${name} ${sources})
  target_compile_options(${name} PRIVATE ${MM_SOURCE_NAME_OPTIONS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LINKS})
endfunction()

# mm_test(<name> DIRS <folders under tests/> LINKS <targets> [LOCKED <gtest filter> LOCK <name>])
# One test executable per group of areas, with the shared main and fixtures. Tests matching
# LOCKED hold the resource LOCK, so ctest never runs two of them at once.
function(mm_test name)
  cmake_parse_arguments(A "" "LOCKED;LOCK" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  mm_watch_sources(${name} ${sources})
  target_link_libraries(${name} PRIVATE TestSupport ${A_LINKS})
  set(environment "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
  if(A_LOCKED)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${A_LOCKED}"
                         PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${A_LOCKED}"
                         PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}" RESOURCE_LOCK ${A_LOCK})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")
  endif()
endfunction()
