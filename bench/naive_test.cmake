# The naive forecast test over 1,000 samples and orders 2..200, in one part and in eight.
quorvane_benchmark(naive_test ${CMAKE_CURRENT_SOURCE_DIR}/naive_test.cpp LIBS quorvane_models_neural_naivetest quorvane_prices_series)
