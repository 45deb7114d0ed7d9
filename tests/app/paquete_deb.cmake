# Builds the Debian package with CPack into a fresh folder and reads it back
# with dpkg-deb: its name and control fields, the libraries it depends on
# and the files it installs.
#   cmake -D CPACK=cpack -D DPKG_DEB=dpkg-deb -D BUILD=<build tree> -D SALIDA=<dir>
#         -D ID=org.quorvis.Quorvis -D VERSION=1.00 -P paquete_deb.cmake

file(REMOVE_RECURSE ${SALIDA})
execute_process(
    COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -G DEB -B ${SALIDA}
    OUTPUT_VARIABLE salida ERROR_VARIABLE salida RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${estado}\n${salida}")
endif()
file(GLOB paquetes ${SALIDA}/*.deb)
list(LENGTH paquetes cuantos)
if(NOT cuantos EQUAL 1)
    message(FATAL_ERROR "cpack made ${cuantos} packages: ${paquetes}")
endif()

function(campo nombre salida)
    execute_process(COMMAND ${DPKG_DEB} -f ${paquetes} ${nombre}
        OUTPUT_VARIABLE valor OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "dpkg-deb -f failed on ${paquetes}")
    endif()
    set(${salida} "${valor}" PARENT_SCOPE)
endfunction()

campo(Package paquete)
campo(Version version)
campo(Architecture arquitectura)
campo(Section seccion)
campo(Depends depende)
foreach(par "quorvis;${paquete}" "${VERSION};${version}" "education;${seccion}")
    list(GET par 0 esperado)
    list(GET par 1 leido)
    if(NOT leido STREQUAL esperado)
        message(SEND_ERROR "control field is \"${leido}\", expected \"${esperado}\"")
    endif()
endforeach()
get_filename_component(nombre ${paquetes} NAME)
if(NOT nombre STREQUAL "quorvis_${VERSION}_${arquitectura}.deb")
    message(SEND_ERROR "the package is named ${nombre}")
endif()

# dpkg-shlibdeps turns each library the program links into its package.
foreach(biblioteca libqt6widgets6 libqt6gui6 libqt6core6 libstdc\\+\\+6 libc6)
    if(NOT depende MATCHES "(^|, )${biblioteca} \\(>= [^)]+\\)(,|$)")
        message(SEND_ERROR "Depends lacks ${biblioteca}: ${depende}")
    endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -c ${paquetes} OUTPUT_VARIABLE contenido)
foreach(archivo
        "-rwxr-xr-x [^\n]* ./usr/bin/quorvis"
        "-rw-r--r-- [^\n]* ./usr/share/applications/${ID}.desktop"
        "-rw-r--r-- [^\n]* ./usr/share/metainfo/${ID}.metainfo.xml"
        "-rw-r--r-- [^\n]* ./usr/share/icons/hicolor/32x32/apps/${ID}.png"
        "-rw-r--r-- [^\n]* ./usr/share/icons/hicolor/48x48/apps/${ID}.png"
        "-rw-r--r-- [^\n]* ./usr/share/doc/quorvis/copyright")
    if(NOT contenido MATCHES "(^|\n)${archivo}(\n|$)")
        message(SEND_ERROR "the package lacks ${archivo}")
    endif()
endforeach()
