# Content catalogue: queries and writes of the content database.
target_sources(velmora_core PRIVATE
)
