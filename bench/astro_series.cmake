quorvane_benchmark(astro_series ${CMAKE_CURRENT_SOURCE_DIR}/astro_series.cpp LIBS quorvane_astro_series swe::swe)
