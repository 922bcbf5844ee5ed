# The About dialog and the statement window.
add_library(tavro_about STATIC
  AboutDlg.h AboutDlg.cpp AboutDlg.ui
  StatementDlg.h StatementDlg.cpp StatementDlg.ui)
target_include_directories(tavro_about PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavro_about PUBLIC tavro_model Qt5::Widgets)
