target_sources(sw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RegisterPickPlace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlockDropPlace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DetectFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DetectRoof.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropRoof.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FenceDect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HutDropPlace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlankJawDetect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlankTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoofPick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WoodFramePlacement.cpp
)
