# One static library per folder for the engine (vp_<folder>) and one for its windows
# (vp_<folder>_ui, the files under <folder>/ui). The libraries form one-way layers: each names
# the project libraries it uses, and a lower one never links a higher one. A _ui library uses
# its own engine library and the earlier _ui libraries.

function(vp_glob_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
        ${dir}/*.cpp ${dir}/*.h)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# A source file spends much of its compile time reading and instantiating the same standard, Qt,
# GoogleTest and project headers as its neighbours: compiled in batches, each batch does that once
# (a test binary or a window library builds in well under half the time, the engine libraries
# too). The files of a batch see each other's file-local helpers, so those carry names of their
# own or come from a shared header.
option(VP_UNITY_BUILD "Compile the files of each library and test binary in batches" ON)
# Measured on a clean build: batches of 16 take a fifth off the libraries' compile time against 8.
set(VP_UNITY_BATCH_SIZE 16 CACHE STRING "Source files compiled together in one batch")
# A test file, compiled without optimisation, spends most of its time on the headers it shares
# with its neighbours: the test binaries take larger batches (measured: 16 takes two fifths off
# their compile time against 8, and 32 a quarter more against 16).
set(VP_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Test files compiled together in one batch")
# vp_unity_build(<target> [<batch size>])
function(vp_unity_build target)
    set(size ${VP_UNITY_BATCH_SIZE})
    if(ARGC GREATER 1)
        set(size ${ARGV1})
    endif()
    if(VP_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    endif()
endfunction()

# Code that builds test fixtures and demo data is compiled with light optimisation: optimising it
# more only lengthens a clean build; the code under test keeps -O2 (the test files themselves
# are not optimised at all, tests/CMakeLists.txt).
function(vp_light_optimisation target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release")
        target_compile_options(${target} PRIVATE -O1)
    endif()
endfunction()

# vp_add_module(<folder> [USES <lib>...] [UI_USES <lib>...])
# USES: the engine libraries vp_<folder> links; UI_USES: the earlier window libraries
# vp_<folder>_ui links besides vp_<folder>.
function(vp_add_module folder)
    cmake_parse_arguments(arg "" "" "USES;UI_USES" ${ARGN})
    set(dir ${PROJECT_SOURCE_DIR}/${folder})
    vp_glob_sources(all ${dir})
    set(engine "")
    set(ui "")
    foreach(f IN LISTS all)
        if(f MATCHES "^${dir}/ui/")
            list(APPEND ui ${f})
        else()
            list(APPEND engine ${f})
        endif()
    endforeach()

    set(cpp_engine ${engine})
    list(FILTER cpp_engine INCLUDE REGEX "\\.cpp$")
    if(cpp_engine)
        add_library(vp_${folder} STATIC ${engine})
        set_property(GLOBAL APPEND PROPERTY VP_PROJECT_LIBRARIES vp_${folder})
        target_include_directories(vp_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
        target_compile_options(vp_${folder} PRIVATE -Wall -Wextra)
        target_link_libraries(vp_${folder} PUBLIC ${arg_USES})
        set_target_properties(vp_${folder} PROPERTIES AUTOMOC OFF)
        vp_unity_build(vp_${folder})
    endif()

    set(cpp_ui ${ui})
    list(FILTER cpp_ui INCLUDE REGEX "\\.cpp$")
    if(cpp_ui)
        add_library(vp_${folder}_ui STATIC ${ui})
        set_property(GLOBAL APPEND PROPERTY VP_PROJECT_LIBRARIES vp_${folder}_ui)
        target_include_directories(vp_${folder}_ui PUBLIC ${PROJECT_SOURCE_DIR})
        target_compile_options(vp_${folder}_ui PRIVATE -Wall -Wextra)
        if(TARGET vp_${folder})
            target_link_libraries(vp_${folder}_ui PUBLIC vp_${folder})
        endif()
        target_link_libraries(vp_${folder}_ui PUBLIC ${arg_UI_USES} Qt6::Widgets Qt6::PrintSupport)
        vp_precompile_headers(vp_${folder}_ui windows)
        vp_unity_build(vp_${folder}_ui)
    endif()
endfunction()

# The libraries a test of <folder> or a program links: the folder's window library when it
# has one, else its engine library (each brings what it uses).
function(vp_folder_libraries out folder)
    set(libs "")
    if(TARGET vp_${folder}_ui)
        list(APPEND libs vp_${folder}_ui)
    elseif(TARGET vp_${folder})
        list(APPEND libs vp_${folder})
    endif()
    set(${out} ${libs} PARENT_SCOPE)
endfunction()

# Every project library <target> reaches through its links, itself included.
function(vp_linked_closure out target)
    set(seen "")
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo t)
        if(NOT TARGET ${t} OR t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
        if(deps)
            list(FILTER deps INCLUDE REGEX "^vp_")
            list(APPEND todo ${deps})
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Precompiled headers: the standard library and Qt Widgets headers every window library reads
# (cmake/precompiled/windows.h), compiled once for all of them: the first window library builds
# the header, the others use it (their definitions and options are the same; GCC uses it only
# where every definition it was built with is made alike, else it reads the headers as usual and
# -Winvalid-pch says so). Measured on one unit, side by side: a window library's batch takes a
# fifth less compiler time. Not for the test binaries nor the benchmarks: their units spent as
# much loading the header as it saved (the test batches' time goes into the project's own
# headers and code). The headers are read as system headers, as they are without it, so -Wall
# -Wextra see the project's own code only.
option(VP_PRECOMPILED_HEADERS "Precompile the standard and Qt headers of the window libraries" ON)

# vp_precompile_headers(<target> <kind>)
function(vp_precompile_headers target kind)
    if(NOT VP_PRECOMPILED_HEADERS)
        return()
    endif()
    get_property(host GLOBAL PROPERTY VP_PRECOMPILED_${kind})
    if(host)
        target_precompile_headers(${target} REUSE_FROM ${host})
    else()
        target_precompile_headers(${target} PRIVATE
                                  ${PROJECT_SOURCE_DIR}/cmake/precompiled/${kind}.h)
        set_property(GLOBAL PROPERTY VP_PRECOMPILED_${kind} ${target})
    endif()
    # Lets ccache cache the files that start from the precompiled header (with the sloppiness
    # the top CMakeLists.txt gives it).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fpch-preprocess)
    endif()
endfunction()
