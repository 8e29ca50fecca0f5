quorvane_benchmark(spectrum ${CMAKE_CURRENT_SOURCE_DIR}/spectrum.cpp LIBS quorvane_core_lists quorvane_core_binary)
