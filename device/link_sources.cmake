# Sources of the worker, the transport and the commands (tavro_link target).
list(APPEND TAVRO_LINK_SOURCES
  LinkTimings.h FifoMutex.h HidApi.h HidApi.cpp HidLink.h HidLink.cpp SystemHidApi.h SystemHidApi.cpp
  DeviceCommands.h DeviceCommands.cpp DeviceFrameScan.h DeviceFrameScan.cpp
  SerialPortList.h SerialPortList.cpp PortWatcher.h PortWatcher.cpp
  HidReadThread.h HidReadThread.cpp WriteWorker.h WriteWorker.cpp
  LinkShutdown.h LinkShutdown.cpp TsanHandover.h)
list(APPEND TAVRO_REPLY_SOURCES)
