# The band editor column.
target_sources(tavro_editors PRIVATE)
