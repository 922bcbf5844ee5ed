# The main window: its form, construction and connections, and its
# handlers by area.
add_library(tavro_mainwindow STATIC
  MainWindowSetup.h TAVRO.h TAVRO.ui TAVRO.cpp
  TAVRO_connections.cpp TAVRO_menus.cpp TAVRO_chrome.cpp TAVRO_lifecycle.cpp
  TAVRO_selection.cpp TAVRO_link.cpp TAVRO_crossover.cpp TAVRO_eq.cpp TAVRO_master.cpp
  TAVRO_mixer.cpp TAVRO_presets.cpp TAVRO_scenes.cpp TAVRO_upgrade.cpp TAVRO_language.cpp
  TAVRO_about.cpp)
# The window holds its form by value, so users of its header need the
# generated form header too.
target_include_directories(tavro_mainwindow PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_BINARY_DIR}/tavro_mainwindow_autogen/include)
target_link_libraries(tavro_mainwindow PUBLIC tavro_shell tavro_editors tavro_eqplot tavro_readback
  tavro_link tavro_upgrade tavro_preset_dialogs tavro_presets tavro_scenes tavro_dialogs tavro_about
  tavro_resources Qt5::Widgets)
