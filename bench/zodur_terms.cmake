quorvane_benchmark(zodur_terms ${CMAKE_CURRENT_SOURCE_DIR}/zodur_terms.cpp LIBS quorvane_events_zodur Qt6::Gui)
