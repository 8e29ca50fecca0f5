quorvane_benchmark(chart ${CMAKE_CURRENT_SOURCE_DIR}/chart.cpp LIBS quorvane_astro_chart swe::swe)
