# Tests of the bookmark store.
velmora_core_test(tst_hex_color)
velmora_core_test(tst_bookmarks)
velmora_core_test(tst_bookmark_transfer)
