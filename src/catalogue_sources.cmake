# Content catalogue: queries and writes of the content database.
target_sources(velmora_core PRIVATE
    model/archive.h model/archive.cpp
    model/search_data.h
    model/random.h model/random.cpp
    helper/methods_archive.cpp
    helper/methods_search.cpp
    helper/methods_write.cpp
    helper/methods_serials.cpp
)
