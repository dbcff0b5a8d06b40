# Bookmark store: folders, items, export and import.
target_sources(velmora_core PRIVATE
)
