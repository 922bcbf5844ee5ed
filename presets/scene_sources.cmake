# Scene files: saving them from the device and loading them into it.
add_library(tavro_scenes STATIC
  SceneFileRules.h SceneFileRules.cpp SceneTimings.h SceneFlowHooks.h SceneFlowHooks.cpp
  SceneReadCursor.h SceneReadCursor.cpp SceneWriteCursor.h SceneWriteCursor.cpp
  SceneSaveDialog.h SceneSaveDialog.cpp
  LocalSceneDlg.h LocalSceneDlg.cpp LocalSceneDlg.ui
  WholeSceneDlg.h WholeSceneDlg.cpp WholeSceneDlg.ui
  SceneLoadDialog.h SceneLoadDialog.cpp
  LoadLocalSceneDlg.h LoadLocalSceneDlg.cpp LoadLocalSceneDlg.ui
  LoadWholeSceneDlg.h LoadWholeSceneDlg.cpp LoadWholeSceneDlg.ui
  SceneFileFlow.h SceneFileFlow.cpp)
target_include_directories(tavro_scenes PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavro_scenes PUBLIC tavro_presets tavro_readback tavro_dialogs tavro_link Qt5::Widgets)
