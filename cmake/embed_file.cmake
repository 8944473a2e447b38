# Turns a file into C++ source: the array NAME of its bytes and NAME_size.
#
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<identifier> -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
get_filename_component(from "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${from} by the build; do not edit.\n"
    "#include <cstddef>\n\n"
    "extern const unsigned char ${NAME}[] = {\n${bytes}\n};\n"
    "extern const std::size_t ${NAME}_size = ${size};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
