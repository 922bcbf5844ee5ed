# The read-back of the whole device state: its core, which every read-back
# dialog reuses, and the dialog of the read-back after a connection.
add_library(tavro_readback STATIC
  ReadBackSequence.h ReadBackSequence.cpp
  LinkProcessDlg.h LinkProcessDlg.cpp LinkProcessDlg.ui)
target_include_directories(tavro_readback PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavro_readback PUBLIC tavro_link Qt5::Widgets)
