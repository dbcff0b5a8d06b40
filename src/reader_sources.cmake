# Reader screen: the item body split into blocks for drawing.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
target_sources(velmora_core PRIVATE
    components/html_blocks.h components/html_blocks.cpp
)
target_link_libraries(velmora_core PRIVATE PkgConfig::GUMBO)
target_sources(velmora_core PRIVATE
    provider/bookmark_provider.h provider/bookmark_provider.cpp
)
# The reader screen's state, the item's clipboard texts and the update notice of the home screen.
target_sources(velmora_core PRIVATE
    model/post_text.cpp
    page/page_single_state.h page/page_single_state.cpp
    components/update_notice.h components/update_notice.cpp
)
