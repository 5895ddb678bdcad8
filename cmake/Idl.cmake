# Interface definitions compiled with widl: header, interface ids, and optionally a type library
# and a proxy/stub. Outputs land in ${CMAKE_BINARY_DIR}/generated.
set(IDL_OUTPUT_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${IDL_OUTPUT_DIR})
set(WINE_IDL_DIR /usr/include/wine/wine/windows CACHE PATH "Folder of Wine's oaidl.idl and ocidl.idl")
find_file(STDOLE2_TLB stdole2.tlb PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows
          /usr/lib/i386-linux-gnu/wine/i386-windows /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
get_filename_component(STDOLE2_DIR ${STDOLE2_TLB} DIRECTORY)

# compile_idl(<idl> [TYPELIB] [PROXY]): sets <name>_IDL_OUTPUTS in the caller's scope.
function(compile_idl idl)
    cmake_parse_arguments(ARG "TYPELIB;PROXY" "" "DEPENDS" ${ARGN})
    get_filename_component(source ${idl} ABSOLUTE)
    get_filename_component(name ${idl} NAME_WE)
    set(flags -I${CMAKE_SOURCE_DIR}/interfaces -I${WINE_IDL_DIR} -L${STDOLE2_DIR})
    set(outputs ${IDL_OUTPUT_DIR}/${name}.h ${IDL_OUTPUT_DIR}/${name}_i.c)
    set(commands
        COMMAND ${WIDL_EXECUTABLE} ${flags} -h -o ${IDL_OUTPUT_DIR}/${name}.h ${source}
        COMMAND ${WIDL_EXECUTABLE} ${flags} -u -o ${IDL_OUTPUT_DIR}/${name}_i.c ${source})
    if(ARG_TYPELIB)
        list(APPEND outputs ${IDL_OUTPUT_DIR}/${name}.tlb)
        list(APPEND commands COMMAND ${WIDL_EXECUTABLE} ${flags} -t -o ${IDL_OUTPUT_DIR}/${name}.tlb ${source})
    endif()
    if(ARG_PROXY)
        list(APPEND outputs ${IDL_OUTPUT_DIR}/${name}_p.c ${IDL_OUTPUT_DIR}/${name}_dlldata.c)
        list(APPEND commands
            COMMAND ${WIDL_EXECUTABLE} ${flags} -p -Oif -o ${IDL_OUTPUT_DIR}/${name}_p.c ${source}
            COMMAND ${WIDL_EXECUTABLE} ${flags} --dlldata-only -o ${IDL_OUTPUT_DIR}/${name}_dlldata.c ${name})
    endif()
    add_custom_command(OUTPUT ${outputs} ${commands}
        DEPENDS ${source} ${ARG_DEPENDS}
        WORKING_DIRECTORY ${IDL_OUTPUT_DIR}
        COMMENT "widl ${name}.idl" VERBATIM)
    set(${name}_IDL_OUTPUTS ${outputs} PARENT_SCOPE)
endfunction()
