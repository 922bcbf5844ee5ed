# Left/right linking: the direction dialog, the copy by position and the
# flow behind the link button, which shows the shared message dialog.
target_sources(tavro_editors PRIVATE
  OutLinkDlg.h OutLinkDlg.cpp OutLinkDlg.ui
  OutputLinkCopy.h OutputLinkCopy.cpp
  OutputLinkFlow.h OutputLinkFlow.cpp)
target_link_libraries(tavro_editors PUBLIC tavro_dialogs)
