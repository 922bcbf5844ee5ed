# The advanced settings dialog and the tables of the source menus.
target_sources(tavro_editors PRIVATE
  SeniorSettingDlg.h SeniorSettingDlg.cpp SeniorSettingDlg.ui
  SourceTables.h SourceTables.cpp)
