# Application shell: routes, link following, platform helpers and the home screen's state.
target_sources(velmora_core PRIVATE
    helper/router.h helper/router.cpp
    helper/links.h helper/links.cpp
    helper/ui_util.h helper/ui_util.cpp
    helper/site_qml.h helper/site_qml.cpp
    helper/x_ui.h helper/x_ui.cpp
    helper/image_cache.h helper/image_cache.cpp
    page/my_home_page_state.h page/my_home_page_state.cpp
    components/masonry_layout.h components/masonry_layout.cpp
)
