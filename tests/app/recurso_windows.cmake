# Compiles the Windows resource script with the MinGW resource compiler and
# looks in the compiled .res for the icon and for each field of the version
# record, as Windows reads them.
#   cmake -D WINDRES=... -D CPP=... -D ICONV=... -D RC=quorvis.rc -D ICO=quorvis.ico
#         -D RES=out.res -D VERSION=1.00 -P recurso_windows.cmake

# The host's C preprocessor stands in for the MinGW compiler that windres
# would call by default: the script uses nothing but plain directives.
file(REMOVE ${RES})
execute_process(
    COMMAND ${WINDRES} --preprocessor=${CPP} -O res -i ${RC} -o ${RES}
    RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "windres failed on ${RC}: ${estado}")
endif()
file(READ ${RES} res HEX)

function(exigir patron que)
    string(REGEX MATCH "${patron}" hallado "${res}")
    if(hallado STREQUAL "")
        message(SEND_ERROR "not in the compiled resources: ${que}")
    endif()
endfunction()

# The number stored little-endian in `cuantos` bytes from byte `byte` of `hex`.
function(leer_numero hex byte cuantos salida)
    math(EXPR desde "${byte} * 2")
    math(EXPR largo "${cuantos} * 2")
    string(SUBSTRING "${hex}" ${desde} ${largo} bytes)
    string(REGEX MATCHALL ".." bytes "${bytes}")
    list(REVERSE bytes)
    list(JOIN bytes "" bytes)
    math(EXPR numero "0x${bytes}")
    set(${salida} ${numero} PARENT_SCOPE)
endfunction()

# A 32-bit number as the hex of its four bytes little-endian.
function(hex32 numero salida)
    math(EXPR numero "${numero}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "0000000" numero "${numero}")
    string(REGEX MATCH "(..)(..)(..)(..)$" numero "${numero}")
    set(${salida} "${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1}"
        PARENT_SCOPE)
endfunction()

# The resource file holds its texts in UTF-16LE; iconv writes them that way.
function(utf16 texto salida)
    set(temporal ${RES}.texto)
    file(WRITE ${temporal} "${texto}")
    execute_process(COMMAND ${ICONV} -f UTF-8 -t UTF-16LE
        INPUT_FILE ${temporal} OUTPUT_FILE ${temporal}.utf16 RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "iconv failed on \"${texto}\"")
    endif()
    file(READ ${temporal}.utf16 hex HEX)
    file(REMOVE ${temporal} ${temporal}.utf16)
    set(${salida} ${hex} PARENT_SCOPE)
endfunction()

# Each resource's header names its type and id as ordinals (0xFFFF, then the
# number), then after the data version its memory flags and its language:
# 0x0C0A, Spanish (Spain). The icon group is type 14, the version record 16.
exigir("ffff0e00ffff010000000000....0a0c" "the icon group, id 1, in Spanish (Spain)")
exigir("ffff1000ffff010000000000....0a0c" "the version record, id 1, in Spanish (Spain)")

# Every picture of the .ico is copied whole into an icon resource.
file(READ ${ICO} ico HEX)
leer_numero("${ico}" 4 2 imagenes)
math(EXPR ultima "${imagenes} - 1")
foreach(imagen RANGE ${ultima})
    math(EXPR entrada "6 + 16 * ${imagen}")
    math(EXPR campo_tamano "${entrada} + 8")
    math(EXPR campo_desplazamiento "${entrada} + 12")
    leer_numero("${ico}" ${campo_tamano} 4 tamano)
    leer_numero("${ico}" ${campo_desplazamiento} 4 desplazamiento)
    math(EXPR desde "${desplazamiento} * 2")
    math(EXPR largo "${tamano} * 2")
    string(SUBSTRING "${ico}" ${desde} ${largo} pixeles)
    exigir("${pixeles}" "picture ${imagen} of ${ICO}")
endforeach()

# The fixed part of the version record: its signature and layout version,
# FILEVERSION and PRODUCTVERSION as two 32-bit halves each, then the flags
# mask, no flags, a Win32 program on Windows NT, an application.
string(REPLACE "." ";" partes "${VERSION}")
list(APPEND partes 0 0 0)
list(SUBLIST partes 0 4 partes)
foreach(i RANGE 3)
    list(GET partes ${i} parte)
    math(EXPR v${i} "${parte}")
endforeach()
hex32("(${v0} << 16) | ${v1}" alta)
hex32("(${v2} << 16) | ${v3}" baja)
exigir("bd04effe00000100${alta}${baja}${alta}${baja}3f00000000000000040004000100000000000000"
    "FILEVERSION and PRODUCTVERSION ${v0},${v1},${v2},${v3} of a Windows application")

# A String is its key, a NUL, zero padding to a 4-byte boundary, then its value.
function(exigir_texto clave valor)
    utf16("${clave}" clave_hex)
    utf16("${valor}" valor_hex)
    exigir("${clave_hex}0000(0000)?${valor_hex}0000" "${clave} \"${valor}\"")
endfunction()

utf16("0C0A04B0" bloque)
exigir("${bloque}0000" "the string block 0C0A04B0, Spanish (Spain) in Unicode")
exigir_texto(CompanyName "Quorvis")
exigir_texto(FileDescription "Quorvis: simulación de una pelota que rebota")
exigir_texto(FileVersion "${VERSION}")
exigir_texto(InternalName "quorvis")
exigir_texto(OriginalFilename "quorvis.exe")
exigir_texto(ProductName "Quorvis")
exigir_texto(ProductVersion "${VERSION}")

utf16("Translation" traduccion)
exigir("${traduccion}0000(0000)?0a0cb004" "Translation 0x0C0A, 1200")
