# Pictures of the dialogs drawn offscreen, to look at after a change.
add_executable(editor_shots tools/EditorShots.cpp)
target_link_libraries(editor_shots PRIVATE tavro_editors tavro_shell tavro_screen)
