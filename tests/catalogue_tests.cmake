# Tests of the content catalogue.
velmora_core_test(tst_archive)
velmora_core_test(tst_random_serials)
velmora_core_test(tst_lookups)
velmora_core_test(tst_search)
velmora_core_test(tst_content_writes)
