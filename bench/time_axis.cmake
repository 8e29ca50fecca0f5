quorvane_benchmark(time_axis ${CMAKE_CURRENT_SOURCE_DIR}/time_axis.cpp LIBS quorvane_astro_timeaxis)
