# Compiler settings every target of the project shares, through the interface target project_options.
add_library(project_options INTERFACE)
target_compile_definitions(project_options INTERFACE
    UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN STRICT
    _WIN32_WINNT=0x0601 WINVER=0x0601 _WIN32_IE=0x0800
    $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
target_compile_options(project_options INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers>
    $<$<COMPILE_LANGUAGE:C>:-Wall -Werror>)
# Debug builds trap on undefined behaviour (no runtime library needed) and check the standard library's
# preconditions; the test suite runs on them.
target_compile_options(project_options INTERFACE
    $<$<CONFIG:Debug>:-fsanitize=undefined -fsanitize-undefined-trap-on-error>)
# Doubles are computed in SSE2 registers at 32 bits too: the x87 unit's wider intermediate results would make
# the build that ships round, compare and overflow differently from the 64-bit build.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_compile_options(project_options INTERFACE -msse2 -mfpmath=sse)
endif()
# Static runtime: the DLL and the test programs need nothing beyond the system's own libraries.
target_link_options(project_options INTERFACE -static -static-libgcc -static-libstdc++)

# The resource compiler reports no included files, so a resource script is compiled again whenever one of
# the module's dialog templates, scripts or id headers changes.
file(GLOB RESOURCE_SCRIPT_PARTS CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/resources/resource.h
    ${CMAKE_SOURCE_DIR}/resources/dialogs/*.rc
    ${CMAKE_SOURCE_DIR}/resources/registration/*.rgs
    ${CMAKE_SOURCE_DIR}/resources/*.manifest)
function(track_resource_script_parts script)
    set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS ${RESOURCE_SCRIPT_PARTS})
endfunction()
