# Bookmark store: folders, items, export and import.
target_sources(velmora_core PRIVATE
    helper/hex_color.h helper/hex_color.cpp
    model/bookmark.h
    model/bookmark_rows.h model/bookmark_rows.cpp
    model/bookmark_posts.h model/bookmark_posts.cpp
    model/bookmark_folder.cpp
    model/bookmark_demo.cpp
    model/bookmark_transfer.cpp
)
