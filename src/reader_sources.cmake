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
# The item's clipboard texts.
target_sources(velmora_core PRIVATE
    model/post_text.cpp
)
