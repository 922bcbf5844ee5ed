# Sources of the worker, the transport and the commands (tavro_link target).
list(APPEND TAVRO_LINK_SOURCES
  LinkTimings.h HidApi.h HidApi.cpp HidLink.h HidLink.cpp SystemHidApi.h SystemHidApi.cpp)
list(APPEND TAVRO_REPLY_SOURCES)
