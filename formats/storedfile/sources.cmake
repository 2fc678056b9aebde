target_sources(formats PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/storedfilekind.h
  ${CMAKE_CURRENT_LIST_DIR}/storedfilekind.cpp
)
