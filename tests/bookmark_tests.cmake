# Tests of the bookmark store.
