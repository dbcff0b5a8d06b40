# Tests of the content catalogue.
