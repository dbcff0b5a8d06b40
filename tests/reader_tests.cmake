# Tests of the reader screen's pieces.
velmora_core_test(tst_html_blocks)
velmora_core_test(tst_bookmark_provider)
velmora_core_test(tst_post_text)
velmora_core_test(tst_page_single_state)
velmora_core_test(tst_update_notice)
