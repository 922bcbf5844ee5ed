# The firmware upgrade: its two dialogs and the flow that runs them.
add_library(tavro_upgrade STATIC
  UpgradeTimings.h
  UpgradeDlg.h UpgradeDlg.cpp UpgradeDlg.ui
  UpgradeProgressDlg.h UpgradeProgressDlg.cpp UpgradeProgressDlg.ui
  UpgradeFlow.h UpgradeFlow.cpp)
target_include_directories(tavro_upgrade PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavro_upgrade PUBLIC tavro_link tavro_dialogs Qt5::Widgets)
