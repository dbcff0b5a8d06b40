# Tests of the application shell: links, routes, the jump to an id, the home screen's state.
velmora_core_test(tst_links)
target_sources(tst_links PRIVATE core/url_recorder.h)
velmora_core_test(tst_ui_util)
target_sources(tst_ui_util PRIVATE core/url_recorder.h)
velmora_core_test(tst_jump_to_id)
velmora_core_test(tst_post_labels)
velmora_core_test(tst_home_state)
velmora_core_test(tst_masonry_layout)
