quorvane_benchmark(prices_series ${CMAKE_CURRENT_SOURCE_DIR}/prices_series.cpp LIBS quorvane_prices_series)
