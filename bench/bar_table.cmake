quorvane_benchmark(bar_table ${CMAKE_CURRENT_SOURCE_DIR}/bar_table.cpp LIBS quorvane_eventcalc_bartable)
