# One static library per folder for the engine (vp_<folder>) and one for its windows
# (vp_<folder>_ui, the files under <folder>/ui). The engine libraries may call each other
# freely; executables link them as one group so the order of folders does not matter.

set(VP_ENGINE_LIBS "")
set(VP_UI_LIBS "")

function(vp_glob_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
        ${dir}/*.cpp ${dir}/*.h)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(vp_add_module folder)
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
        target_include_directories(vp_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
        target_compile_options(vp_${folder} PRIVATE -Wall -Wextra)
        set_target_properties(vp_${folder} PROPERTIES AUTOMOC OFF)
        set(VP_ENGINE_LIBS ${VP_ENGINE_LIBS} vp_${folder} PARENT_SCOPE)
    endif()

    set(cpp_ui ${ui})
    list(FILTER cpp_ui INCLUDE REGEX "\\.cpp$")
    if(cpp_ui)
        add_library(vp_${folder}_ui STATIC ${ui})
        target_include_directories(vp_${folder}_ui PUBLIC ${PROJECT_SOURCE_DIR})
        target_compile_options(vp_${folder}_ui PRIVATE -Wall -Wextra)
        target_link_libraries(vp_${folder}_ui PUBLIC Qt6::Widgets Qt6::PrintSupport)
        set(VP_UI_LIBS ${VP_UI_LIBS} vp_${folder}_ui PARENT_SCOPE)
    endif()
endfunction()

# Links the whole program into a target: all window libraries, then all engine libraries,
# as one rescanned group (the folders call each other in both directions).
function(vp_link_program target)
    set(libs ${VP_UI_LIBS} ${VP_ENGINE_LIBS})
    if(libs)
        target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${libs}>")
    endif()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::PrintSupport)
endfunction()

# Links only the engine (no window) into a target.
function(vp_link_engine target)
    if(VP_ENGINE_LIBS)
        target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${VP_ENGINE_LIBS}>")
    endif()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
