# zommel_embed_file(FILE NAME LIST): compiles FILE into the program as the
# byte array NAME (and NAME_size), through a source the build writes with
# embed_file.cmake, and appends that source to the list variable LIST.
function(zommel_embed_file file name list)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${source} -DNAME=${name}
                -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
        DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
        VERBATIM)
    set(${list} ${${list}} ${source} PARENT_SCOPE)
endfunction()
