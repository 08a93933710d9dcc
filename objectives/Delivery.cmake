target_sources(sw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CompleteLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DetectRods.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropVehicle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropVehiclel8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PickRods.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegisterDelivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TruckArrival.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level8fillbar.cpp
)
