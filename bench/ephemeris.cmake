quorvane_benchmark(ephemeris ${CMAKE_CURRENT_SOURCE_DIR}/ephemeris/ephemeris.cpp LIBS quorvane_models_ephemeris_ephem Qt6::Gui)
