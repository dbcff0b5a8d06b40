# Tests of the appearance: theme provider, palettes, width rules, fonts.
velmora_core_test(tst_theme_provider)
velmora_core_test(tst_size)
velmora_core_test(tst_fonts)
velmora_core_test(tst_tinted_image)

# Screens rendered to PNG files (build/tests/screenshots/) in every palette and three widths.
add_executable(tst_screenshots e2e/tst_screenshots.cpp)
target_link_libraries(tst_screenshots PRIVATE velmora_testsupport velmora_coreplugin)
target_include_directories(tst_screenshots PRIVATE core)
target_compile_options(tst_screenshots PRIVATE -Wall -Wextra)
add_test(NAME tst_screenshots COMMAND tst_screenshots)
set_tests_properties(tst_screenshots PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;VELMORA_API_BASE_URL=http://127.0.0.1:9/"
    TIMEOUT 300)
