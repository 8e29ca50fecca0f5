# The network engine: training steps, passes over many bars and the build of the input series.
quorvane_benchmark(neural_training ${CMAKE_CURRENT_SOURCE_DIR}/neural_training.cpp LIBS quorvane_models_neural_net quorvane_models_neural_inputs quorvane_eventcalc_series)
