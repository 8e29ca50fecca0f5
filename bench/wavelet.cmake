quorvane_benchmark(wavelet ${CMAKE_CURRENT_SOURCE_DIR}/wavelet.cpp LIBS quorvane_models_spectrum_wavelet)
