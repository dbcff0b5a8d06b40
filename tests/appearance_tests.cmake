# Tests of the appearance: theme provider, palettes, width rules, fonts.
velmora_core_test(tst_theme_provider)
velmora_core_test(tst_size)
velmora_core_test(tst_fonts)
