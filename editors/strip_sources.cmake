# The output strip and its speaker-position menu.
target_sources(tavro_editors PRIVATE)
