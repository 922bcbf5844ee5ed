# The output strip and its speaker-position menu.
target_sources(tavro_editors PRIVATE
  OutSettingWidget.h OutSettingWidget.cpp OutSettingWidget.ui
  OutputStripSync.h OutputStripSync.cpp)
