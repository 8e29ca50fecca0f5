quorvane_benchmark(prices_sources ${CMAKE_CURRENT_SOURCE_DIR}/prices_sources.cpp LIBS quorvane_prices_sources
  quorvane_testsupport)
