# The mixer dialog, its cells and its row table.
target_sources(tavro_editors PRIVATE
  MixWidgetDlg.h MixWidgetDlg.cpp MixWidgetDlg.ui
  MixChildWidget.h MixChildWidget.cpp MixChildWidget.ui
  MixerRows.h MixerRows.cpp)
