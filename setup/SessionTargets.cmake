# Sessions, game settings and save slots: the session protocol without windows, and the dialogs.
add_library(verdanth_session STATIC
  SessionDirectory.cpp
  SessionSettings.cpp
)
target_include_directories(verdanth_session PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(verdanth_session PUBLIC verdanth_setup verdanth_platform_core)
set_target_properties(verdanth_session PROPERTIES AUTOMOC OFF AUTOUIC OFF)

add_library(verdanth_setup_ui STATIC
  SessionWidgets.cpp
  TfGameSettings.cpp
  TfGamesList.cpp
  TfJoinGame.cpp
  TfObjectives.cpp
  TfSettingsDetails.cpp
  TfWorldOrRegion.cpp
)
target_include_directories(verdanth_setup_ui PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(verdanth_setup_ui PUBLIC verdanth_session verdanth_model verdanth_shell
                      verdanth_platform_ui Qt6::Widgets)
