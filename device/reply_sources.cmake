# Sources of the replies (part of the tavro_link target).
list(APPEND TAVRO_REPLY_SOURCES
  ReplyFields.h ReplyFields.cpp SceneCollector.h SceneCollector.cpp)
