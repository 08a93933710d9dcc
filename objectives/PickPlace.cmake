target_sources(sw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RegisterPickPlace.cpp
)
