# The band editor column.
target_sources(tavro_editors PRIVATE EqSettingWidget.h EqSettingWidget.cpp EqSettingWidget.ui)
