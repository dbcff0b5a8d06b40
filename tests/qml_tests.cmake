# Qt Quick Tests of the interface, offscreen, and the smoke test that loads every QML file.
add_executable(tst_qml qml/tst_qml.cpp)
target_link_libraries(tst_qml PRIVATE velmora_testsupport velmora_core velmora_coreplugin
    Qt6::Quick Qt6::QuickControls2 Qt6::QuickTest)
target_include_directories(tst_qml PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(tst_qml PRIVATE -Wall -Wextra)
target_compile_definitions(tst_qml PRIVATE
    QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/qml"
    VELMORA_QML_SOURCE_DIR="${PROJECT_SOURCE_DIR}/qml"
    VELMORA_QML_IMPORT_DIR="${CMAKE_BINARY_DIR}/qml")
add_test(NAME tst_qml COMMAND tst_qml)
set_tests_properties(tst_qml PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
