quorvane_benchmark(canvas_lines ${CMAKE_CURRENT_SOURCE_DIR}/canvas_lines.cpp LIBS quorvane_platform_canvas)
