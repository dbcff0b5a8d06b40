# Assets embedded in the core library: the reader fonts and the writer icon.
# The five reader fonts and the icon font, embedded under :/fonts/ with stable names.
# Noto Sans Bengali, Mukti (shipped as "Bornomala") and the icon font come from Debian
# packages; Atma, Galada and Hind Siliguri from npm (scripts/fetch-fonts.sh).
set(npm_fonts ${PROJECT_SOURCE_DIR}/build-fonts/node_modules/@expo-google-fonts)
set(velmora_font_files
    "/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf=NotoSansBengali-Regular.ttf"
    "/usr/share/fonts/truetype/noto/NotoSansBengali-Bold.ttf=NotoSansBengali-Bold.ttf"
    "${npm_fonts}/atma/Atma_400Regular.ttf=Atma-Regular.ttf"
    "${npm_fonts}/atma/Atma_700Bold.ttf=Atma-Bold.ttf"
    "/usr/share/fonts/truetype/fonts-beng-extra/Mukti.ttf=Bornomala-Regular.ttf"
    "/usr/share/fonts/truetype/fonts-beng-extra/Muktibold.ttf=Bornomala-Bold.ttf"
    "${npm_fonts}/galada/Galada_400Regular.ttf=Galada-Regular.ttf"
    "${npm_fonts}/hind-siliguri/400Regular/HindSiliguri_400Regular.ttf=HindSiliguri-Regular.ttf"
    "${npm_fonts}/hind-siliguri/700Bold/HindSiliguri_700Bold.ttf=HindSiliguri-Bold.ttf"
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf=MaterialIcons-Regular.ttf"
)
set(font_sources)
foreach(entry IN LISTS velmora_font_files)
    string(REPLACE "=" ";" parts ${entry})
    list(GET parts 0 file)
    list(GET parts 1 alias)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "Font file ${file} is missing: run scripts/install-deps.sh and scripts/fetch-fonts.sh")
    endif()
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
    list(APPEND font_sources ${file})
endforeach()
qt_add_resources(velmora_core velmora_fonts PREFIX /fonts OPTIONS -no-compress FILES ${font_sources})

# The writer icon, drawn as SVG and rendered at four times its 15-pixel size.
set(feather_png ${CMAKE_CURRENT_BINARY_DIR}/feather-alt.png)
add_custom_command(
    OUTPUT ${feather_png}
    COMMAND render-png ${PROJECT_SOURCE_DIR}/assets/images/feather-alt.svg ${feather_png} 60
    DEPENDS render-png ${PROJECT_SOURCE_DIR}/assets/images/feather-alt.svg
    VERBATIM)
set_source_files_properties(${feather_png} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS images/feather-alt.png)
qt_add_resources(velmora_core velmora_images PREFIX /assets FILES ${feather_png})
