# Sources of the worker, the transport and the commands (tavro_link target).
list(APPEND TAVRO_LINK_SOURCES)
