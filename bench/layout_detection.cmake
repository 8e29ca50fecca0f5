quorvane_benchmark(layout_detection ${CMAKE_CURRENT_SOURCE_DIR}/layout_detection.cpp LIBS quorvane_pricefiles_layout
  quorvane_platform)
