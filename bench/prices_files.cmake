quorvane_benchmark(prices_files ${CMAKE_CURRENT_SOURCE_DIR}/prices_files.cpp LIBS quorvane_prices_files)
