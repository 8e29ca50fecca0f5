quorvane_benchmark(chart_wheel ${CMAKE_CURRENT_SOURCE_DIR}/chart_wheel.cpp LIBS quorvane_chart_wheel quorvane_chart_labels Qt6::Gui)
